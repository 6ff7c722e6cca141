#include "frame/FatalError.h"

FatalErrorReportRec FatalErrorReport(int32_t exitCode, bool hasEquation,
                                     const std::string& lastEquationText, bool saved) {
  FatalErrorReportRec report;
  report.caption = "Unexpected fatal error #" + std::to_string(exitCode);
  if (hasEquation) {
    report.text = "Error while processing the following equation:\n" + lastEquationText + "\n\n";
  } else {
    report.text = "\n";
  }
  if (saved) {
    report.text += "Your file has been saved in ";
    report.text += kRescueDocumentName;
  }
  return report;
}
