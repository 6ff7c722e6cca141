#include "foundation/SolverSettings.h"

#include <cmath>

#include "foundation/BinaryIO.h"

void WriteStopCriteriaImage(const StopCriteriaRec& criteria, uint8_t* image) {
  PutExtended(image + 0, criteria.RelResid);
  PutExtended(image + 10, criteria.ChgVars);
  PutInt32(image + 20, criteria.Iters);
  PutInt32(image + 24, criteria.Elapsed);
}

StopCriteriaRec ReadStopCriteriaImage(const uint8_t* image) {
  StopCriteriaRec criteria;
  criteria.RelResid = GetExtended(image + 0);
  criteria.ChgVars = GetExtended(image + 10);
  criteria.Iters = GetInt32(image + 20);
  criteria.Elapsed = GetInt32(image + 24);
  return criteria;
}

bool StopLimitUsable(int32_t limit) { return limit >= 1; }

bool StopToleranceUsable(Extended tolerance) { return std::isfinite(tolerance) && tolerance >= 0; }

int32_t StopCriteriaImageFault(const uint8_t* image) {
  for (const int32_t offset : {0, 10})
    if (!ExtendedIsNumber(image + offset)) return offset;
  return -1;
}

int32_t StopCriteriaUsableFault(const uint8_t* image) {
  for (const int32_t offset : {0, 10})
    if (!StopToleranceUsable(GetExtended(image + offset))) return offset;
  for (const int32_t offset : {20, 24})
    if (!StopLimitUsable(GetInt32(image + offset))) return offset;
  return -1;
}
