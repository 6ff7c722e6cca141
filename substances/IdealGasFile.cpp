#include "substances/IdealGasFile.h"

#include <memory>
#include <new>
#include <vector>

#include "foundation/Messages.h"
#include "foundation/NumberFormat.h"
#include "foundation/Numbers.h"
#include "foundation/TextFiles.h"
#include "substances/SubstanceTable.h"
#include "substances/PropertyConventions.h"
#include "substances/SubstanceMessages.h"

namespace {

constexpr int32_t kMsgSuppressWarnings = 626;
// A file gas's constant specific heat for the inversions' starting values.
constexpr Extended kFileGasCp0 = 30.0;

// The numbers at the start of a line, each after blanks and ending at the
// next blank; what follows the last number wanted is ignored.
bool ReadNumbers(const std::string& line, Extended* values, int count) {
  size_t pos = 0;
  for (int i = 0; i < count; ++i) {
    pos = line.find_first_not_of(" \t", pos);
    if (pos == std::string::npos) return false;
    size_t end = line.find_first_of(" \t", pos);
    if (end == std::string::npos) end = line.size();
    values[i] = 0;
    if (!TryStrToExtended(std::string_view(line.data() + pos, end - pos), values[i])) return false;
    pos = end;
  }
  return true;
}

}  // namespace

int32_t ParseIdealGasText(std::string_view Text, IdealGasFileRec& Rec, std::string& NameLine) {
  const std::vector<std::string> lines = SplitTextLines(Text);
  const auto lineCount = static_cast<int32_t>(lines.size());
  if (lineCount < 1) return 1;
  NameLine = lines[0];
  // Line numbers from 1 and where each one's numbers go.
  Extended* single[38] = {};
  single[2] = &Rec.MolarMass;
  single[3] = &Rec.Cp.Ts;
  single[4] = &Rec.Tmin;
  single[5] = &Rec.Tmax;
  single[16] = &Rec.T_ref;
  single[17] = &Rec.P_ref;
  single[18] = &Rec.h_ref;
  single[19] = &Rec.s_ref;
  single[20] = &Rec.Reserved[0];
  single[21] = &Rec.Reserved[1];
  single[22] = &Rec.Transport.Viscosity.Tmin;
  single[23] = &Rec.Transport.Viscosity.Tmax;
  for (int i = 0; i < 6; ++i) single[24 + i] = &Rec.Transport.Viscosity.Coefs[i];
  single[30] = &Rec.Transport.Conductivity.Tmin;
  single[31] = &Rec.Transport.Conductivity.Tmax;
  for (int i = 0; i < 6; ++i) single[32 + i] = &Rec.Transport.Conductivity.Coefs[i];

  for (int32_t n = 2; n <= 37; ++n) {
    if (n > lineCount) return n;
    const std::string& line = lines[n - 1];
    if (n >= 6 && n <= 15) {
      Extended term[2];
      if (!ReadNumbers(line, term, 2)) return n;
      Rec.Cp.Terms[n - 6] = {term[0], term[1]};
      // The coefficient lines must be followed by the rest of the file.
      if (n == lineCount) return n;
    } else if (!ReadNumbers(line, single[n], 1)) {
      return n;
    }
    // Both divide: h and s scale by the molar mass, theta by Ts.
    if ((n == 2 || n == 3) && !(*single[n] > 0)) return n;
  }
  return 0;
}

void ReadIdealGasFile(const std::string& FileName, int32_t Code, TIdealGasFileObj& Obj) {
  SubstanceRec& entry = SubstanceTable[Code];
  if (entry.IdealGasData == nullptr) {
    std::string text;
    int32_t ioCode = 0;
    if (!ReadTextFile(PathFromZolText(FileName), text, ioCode)) {
      ErrCode = kMsgSubstanceFileIO;
      ErrParam[1] = ReadErrorCause(ioCode);
      ErrParam[2] = FileName;
      return;
    }
    IdealGasFileRec rec;
    std::string nameLine;
    const int32_t badLine = ParseIdealGasText(text, rec, nameLine);
    if (badLine != 0) {
      ErrCode = kMsgSubstanceFileLine;
      ErrParam[1] = nameLine;
      ErrParam[2] = std::to_string(badLine);
      return;
    }
    entry.IdealGasData = std::make_shared<const IdealGasFileRec>(rec);
  }
  Obj.Data = *entry.IdealGasData;
  Obj.DataRead = true;
  Obj.GasMolarMass = Obj.Data.MolarMass;
  Obj.T_ref = Obj.Data.T_ref;
  Obj.P_ref = Obj.Data.P_ref;
  Obj.h_ref = Obj.Data.h_ref;
  Obj.s_ref = Obj.Data.s_ref;
  Obj.Reserved = Obj.Data.Reserved;
}

TIdealGasObj* InitIdealGasFile(int32_t Code) {
  auto* gas = new (std::nothrow) TIdealGasFileObj;
  if (gas == nullptr) return nullptr;
  gas->CoefSetId = Code;
  gas->HelpContext = 0;
  ReadIdealGasFile(SubstanceTable[Code].FileName, Code, *gas);
  gas->TransportCoefs = &gas->Data.Transport;
  gas->R = kIdealGasR;
  gas->cp0 = kFileGasCp0;
  if (gas->DataRead) {
    gas->SetReferenceState();
  } else {
    // The pending error is reported; the object is never asked for a value,
    // so it skips the datum, which would divide by a molar mass never read.
    gas->CheckOnly = true;
  }
  return gas;
}

Extended TIdealGasFileObj::IdealEnthalpy(Extended T) {
  if ((T < Data.Tmin || T > Data.Tmax) && ErrCode == 0 && !CheckOnly && RangeQuiet) RangeMissed = true;
  if ((T < Data.Tmin || T > Data.Tmax) && ErrCode == 0 && !CheckOnly && !RangeQuiet) {
    const int32_t format = AutoFixedFormat(4, Data.Tmax);
    AddRangeWarning(SubstanceTable[CoefSetId].Name, FormatNumber(format, Data.Tmin) + "<T<" +
                                                        FormatNumber(format, Data.Tmax) + " K.  " +
                                                        GetMessageText(kMsgSuppressWarnings));
  }
  Extended h = CpEnthalpy(Data.Cp, T);
  if (!MolarBasis) h /= Data.MolarMass;
  return h + HOffset;
}

Extended TIdealGasFileObj::IdealEntropy(Extended T) {
  Extended s = CpEntropy(Data.Cp, T);
  if (!MolarBasis) s /= Data.MolarMass;
  return s + SOffset;
}

CpSpanRec TIdealGasFileObj::FitSpan(SpanKind Kind) {
  if (!spansFound_) {
    spans_ = CpSpans(Data.Cp, Data.Tmin, Data.Tmax, kIdealGasR);
    spansFound_ = true;
  }
  return PickSpan(spans_, Kind);
}
