#include "documents/PlotSections.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "documents/CarriedSections.h"
#include "foundation/BinaryIO.h"
#include "foundation/Globals.h"
#include "foundation/MessageIds.h"
#include "foundation/Messages.h"
#include "language/ProblemData.h"
#include "platform/Platform.h"
#include "substances/SubstanceTable.h"
#include "plots/PlotImages.h"
#include "plots/PlotModel.h"
#include "tables/TableState.h"

namespace {

// Fields of the images that the records do not hold.
constexpr size_t kAtXErrors = 141, kAtYErrors = 145;
constexpr size_t kAtCurveNumber = 153, kAtLineType = 169, kAtSymbol = 171;
constexpr size_t kAtObjectArrowSize = 59;
constexpr size_t kSettingsAt = 8;
constexpr size_t kTitleCleared[][2] = {{81, 101}, {103, kPlotTextImageSize}};
constexpr Extended kOldIsoline = -999.9L;

// Image Bytes widened to N bytes; what a shorter record lacks is 0.
template <size_t N>
std::array<uint8_t, N> Widened(const std::vector<uint8_t>& bytes) {
  std::array<uint8_t, N> image{};
  if (!bytes.empty()) std::memcpy(image.data(), bytes.data(), std::min(N, bytes.size()));
  return image;
}

std::vector<uint8_t> Bytes(const uint8_t* data, size_t size) { return std::vector<uint8_t>(data, data + size); }

// Count values from At: Extended, or Real48 followed by 4 bytes a point. What
// the stored bytes lack reads 0.
std::vector<Extended> ValuesAt(const std::vector<uint8_t>& bytes, size_t& at, size_t count, bool real48) {
  std::vector<Extended> values(count, 0);
  const size_t width = real48 ? kReal48Size : kExtendedSize;
  for (size_t i = 0; i < count && at + width <= bytes.size(); ++i, at += width)
    values[i] = real48 ? GetReal48(bytes.data() + at) : GetExtended(bytes.data() + at);
  if (real48) at += kReal48Tail * count;
  return values;
}

// ValuesAt into Values, or, when the memory for them cannot be had, message 75
// at once, Values empty and the stored values skipped.
bool ReadValues(const std::vector<uint8_t>& bytes, size_t& at, size_t count, bool real48,
                std::vector<Extended>& values) {
  try {
    if (count * sizeof(Extended) <= ThePlatform().AvailableMemory()) {
      values = ValuesAt(bytes, at, count, real48);
      return true;
    }
  } catch (const std::bad_alloc&) {
  }
  values.clear();
  at += count * (real48 ? kReal48Size + kReal48Tail : kExtendedSize);
  ShowMessageKind(GetMessageText(kMsgOutOfMemory), kKindError, true);
  ErrCode = kMsgOutOfMemory;
  return false;
}

void PutValues(std::vector<uint8_t>& out, const std::vector<Extended>& values, size_t count) {
  const size_t start = out.size();
  out.resize(start + count * kExtendedSize, 0);
  for (size_t i = 0; i < count && i < values.size(); ++i) PutExtended(out.data() + start + i * kExtendedSize, values[i]);
}

// The 1-based place of the curve's table in the list of its kind, 0 when it
// has none there.
int32_t StoredTableIndex(const PlotLine& curve) {
  if (curve.Source < 1 || curve.Source > 3 || curve.Table == nullptr) return 0;
  const TableList* list = TableListOf(curve.Source);
  if (list == nullptr) return 0;
  for (size_t i = 0; i < list->size(); ++i)
    if ((*list)[i].get() == curve.Table) return static_cast<int32_t>(i) + 1;
  return 0;
}

bool HasErrorRecord(const PlotLine& curve) { return curve.Source == 1 && (curve.ErrorBarsX != 0 || curve.ErrorBarsY != 0); }

PlotCurveRec CurveBlock(const PlotLine& curve) {
  PlotLine stored = curve;
  stored.TableIndex = StoredTableIndex(curve);
  PlotLineImage image = EncodePlotLine(stored);
  // Readers of every version take a set reference as the sign of an array.
  PutInt32(image.data() + kAtXErrors, curve.XErrors.empty() ? 0 : 1);
  PutInt32(image.data() + kAtYErrors, curve.YErrors.empty() ? 0 : 1);
  PlotCurveRec block;
  block.image = Bytes(image.data(), image.size());
  const size_t count = static_cast<size_t>(std::max<int16_t>(curve.PointCount, 0));
  PutValues(block.points, curve.XValues, count);
  PutValues(block.points, curve.YValues, count);
  if (!HasErrorRecord(curve)) return block;
  block.hasErrorBars = true;
  PlotLineImage errors = image;
  PutInt16(errors.data() + kAtLineType, 0);
  PutInt16(errors.data() + kAtSymbol, 0);
  PutInt16(errors.data() + kAtCurveNumber, static_cast<int16_t>(-curve.CurveNumber));
  block.errorImage = Bytes(errors.data(), errors.size());
  PutValues(block.errorPoints, curve.XErrors, count);
  PutValues(block.errorPoints, curve.YErrors, count);
  return block;
}

std::vector<uint8_t> TitleRecord(const std::string& title) {
  PlotText text;
  text.Text = title;
  text.LegendCurve = kTitleMarker;
  PlotTextImage image = EncodePlotText(text);
  for (const auto& range : kTitleCleared) std::fill(image.begin() + range[0], image.begin() + range[1], 0);
  return Bytes(image.data(), image.size());
}

PlotBlockRec PlotBlock(const MPR& plot) {
  PlotBlockRec block;
  for (const PlotLine& curve : plot.Lines) block.curves.push_back(CurveBlock(curve));
  for (const PlotText& text : plot.Texts) {
    const PlotTextImage image = EncodePlotText(text);
    block.texts.push_back(Bytes(image.data(), image.size()));
  }
  block.texts.push_back(TitleRecord(plot.Title));
  for (const DrawObject& object : plot.Objects) {
    if (object.Kind == kObjectPicture) continue;
    const DrawObjectImage image = EncodeDrawObject(object);
    block.objects.push_back(Bytes(image.data(), image.size()));
  }
  const MPRImage image = EncodeMPR(plot);
  block.settings = Bytes(image.data() + kSettingsAt, kPlotSettingsImageSize);
  return block;
}

// The fields of one axis in a curve.
struct AxisFieldsRec {
  int16_t PlotLine::*scale;
  Extended PlotLine::*min;
  Extended PlotLine::*max;
  Extended PlotLine::*interval;
  int16_t PlotLine::*digits;
  uint8_t PlotLine::*format;
};
constexpr AxisFieldsRec kXAxisFields{&PlotLine::XScale,    &PlotLine::XMin,    &PlotLine::XMax,
                                     &PlotLine::XInterval, &PlotLine::XDigits, &PlotLine::XFormat};
constexpr AxisFieldsRec kYAxisFields{&PlotLine::YScale,    &PlotLine::YMin,    &PlotLine::YMax,
                                     &PlotLine::YInterval, &PlotLine::YDigits, &PlotLine::YFormat};

void ShareAxis(std::vector<PlotLine>& curves, const AxisFieldsRec& a) {
  const PlotLine* first[3] = {};
  for (PlotLine& c : curves) {
    int16_t& scale = c.*a.scale;
    if (scale < 1 || scale > 2) scale = 1;
    const PlotLine* from = first[scale];
    if (from == nullptr) {
      first[scale] = &c;
      continue;
    }
    c.*a.min = from->*a.min;
    c.*a.max = from->*a.max;
    c.*a.interval = from->*a.interval;
    c.*a.digits = from->*a.digits;
    c.*a.format = from->*a.format;
  }
}

// Reads one plot's blocks into a new plot of the window.
class PlotReader {
 public:
  PlotReader(const DocumentHeaderRec& header, PlotWindowModel& window) : h_(header), window_(window) {}

  // False when a curve's values found no memory: the plot keeps the curves
  // read so far and nothing after them.
  bool Read(const PlotBlockRec& block) {
    MPR& plot = window_.CreateMPRPtr();
    for (size_t i = 0; i < block.curves.size(); ++i) {
      bool failed = false;
      plot.Lines.push_back(Curve(block.curves[i], i == 0, failed));
      if (failed) {
        ShowMessageKind(GetMessageText(kMsgNoMemoryForOperation), kKindError, true);
        ErrCode = kMsgNoMemoryForOperation;
        return false;
      }
    }
    std::string title;
    bool titled = false;
    for (size_t n = 1; n <= block.texts.size(); ++n) {
      PlotText text;
      DecodePlotText(Widened<kPlotTextImageSize>(block.texts[n - 1]).data(), kPlotTextImageSize, text);
      if (text.LegendCurve == kTitleMarker) {
        title = text.Text;
        titled = true;
        continue;
      }
      FixText(text, n, plot);
      plot.Texts.push_back(text);
    }
    for (const auto& bytes : block.objects) {
      DrawObject object;
      if (ObjectOf(bytes, object)) plot.Objects.push_back(object);
    }
    ReadSettings(block.settings, plot);
    if (titled) plot.Title = title;
    if (!h_.From(5.5L) && (!titled || title.empty())) plot.Title = BuiltTitle(plot);
    window_.TabTitles.back() = plot.Title;
    if (!h_.From(4.04L)) plot.Settings.OldSubstance = -1;
    ShareAxisSettings(plot);
    return true;
  }

 private:
  bool Real48() const { return !h_.hasModeLetter || !h_.From(3.91L); }
  int16_t TabHeight() const { return static_cast<int16_t>(window_.TabHeight); }

  PlotLine Curve(const PlotCurveRec& block, bool first, bool& failed) {
    const PlotLineImage image = Widened<kPlotLineImageSize>(block.image);
    PlotLine c;
    DecodePlotLine(image.data(), image.size(), c);
    const bool xStored = GetInt32(image.data() + kAtXErrors) != 0;
    const bool yStored = GetInt32(image.data() + kAtYErrors) != 0;
    if (!h_.From(4.896L)) {
      c.SymbolSize = 6;
      c.SymbolEvery = 1;
    }
    if (!h_.From(5.5L)) {
      c.TableIndex = 0;
      c.Table = nullptr;
      const bool tabled = (c.Source == 1 || c.Source == 2) && TableFormOf(c.Source) != nullptr;
      const TableList* list = tabled ? TableListOf(c.Source) : nullptr;
      if (list != nullptr && !list->empty()) {
        c.Table = list->front().get();
        c.TableIndex = 1;
      }
    } else {
      // The stored reference is a value of the run that wrote the file; the
      // index is what finds the table again.
      ResolveTable(c);
    }
    if (!h_.From(6.04L)) {
      c.XScale = 1;
      c.ContourVariable = 0;
      c.XInterval = c.XIntervals != 0 ? (c.XMax - c.XMin) / c.XIntervals : 0;
      c.YInterval = c.YIntervals != 0 ? (c.YMax - c.YMin) / c.YIntervals : 0;
    }
    if (!h_.From(3.41L)) c.YScale = first ? 1 : 2;
    if (!h_.From(3.2L)) {
      c.Source = 1;
      c.XName = VariableName(c.XColumn);
      c.YName = VariableName(c.YColumn);
    }
    if (!h_.From(4.04L)) c.IsolineValue = kOldIsoline;
    if (!h_.From(4.64L)) c.ErrorBarsX = c.ErrorBarsY = 0;
    const size_t count = static_cast<size_t>(std::max<int16_t>(c.PointCount, 0));
    size_t at = 0;
    failed = !ReadValues(block.points, at, count, Real48(), c.XValues);
    failed = !ReadValues(block.points, at, count, Real48(), c.YValues) || failed;
    if (block.hasErrorBars) {
      at = 0;
      if (xStored || c.ErrorBarsX != 0) {
        failed = !ReadValues(block.errorPoints, at, count, false, c.XErrors) || failed;
      } else {
        at += count * kExtendedSize;
      }
      if (yStored || c.ErrorBarsY != 0) failed = !ReadValues(block.errorPoints, at, count, false, c.YErrors) || failed;
    }
    return c;
  }

  static void ResolveTable(PlotLine& c) {
    const TableList* list = (c.Source >= 1 && c.Source <= 3) ? TableListOf(c.Source) : nullptr;
    c.Table = nullptr;
    if (list != nullptr && c.TableIndex >= 1 && c.TableIndex <= static_cast<int32_t>(list->size())) {
      c.Table = (*list)[static_cast<size_t>(c.TableIndex - 1)].get();
    } else {
      c.TableIndex = 0;
    }
  }

  static std::string VariableName(int16_t number) {
    if (CurrentProblem == nullptr || number < 1) return {};
    const VariableRec* var = VariableOf(*CurrentProblem, number);
    return var != nullptr ? var->Name.substr(0, 30) : std::string{};
  }

  void FixText(PlotText& t, size_t n, const MPR& plot) const {
    if (!h_.From(5.5L)) std::fill(t.Working.begin(), t.Working.end(), 0);
    if (!h_.From(6.005L)) {
      t.Variable = 0;
      t.ShowName = 1;
      t.ShowUnits = 1;
      t.AutoUpdateText = 0;
    }
    if (!h_.hasModeLetter) {
      t.Size = 12;
      t.Color = 1;
      t.Style = 1;
      t.Right = t.Bottom = kUnmeasured;
      static constexpr int16_t kPlaces[][2] = {{240, 280}, {40, 140}, {440, 140}};
      if (n <= 3) {
        t.Left = kPlaces[n - 1][0];
        t.Top = kPlaces[n - 1][1];
      } else {
        t.Left = static_cast<int16_t>(100 + 25 * n);
        t.Top = static_cast<int16_t>(60 + 25 * n);
      }
    }
    t.Selected = 0;
    t.Working[0] = 0;
    if (n <= 2 || (n == 3 && t.Left > plot.Settings.Frame[2])) t.Opaque = 0;
    if (!h_.From(5.507L)) {
      t.Top = static_cast<int16_t>(t.Top + TabHeight());
      // A side still to be measured keeps its mark.
      if (t.Bottom != kUnmeasured) t.Bottom = static_cast<int16_t>(t.Bottom + TabHeight());
    }
  }

  bool ObjectOf(const std::vector<uint8_t>& bytes, DrawObject& object) const {
    DrawObjectImage image = StoredObjectImage(bytes, h_);
    // A plot stores no pictures, so a picture object has nothing to show.
    if (image[0] == kObjectPicture) return false;
    const int16_t arrow = GetInt16(image.data() + kAtObjectArrowSize);
    if (image[0] == kObjectLine && (arrow < 1 || arrow > 10)) PutInt16(image.data() + kAtObjectArrowSize, 3);
    object = DecodeDrawObject(image);
    if (!h_.From(5.507L)) {
      object.Y1 = static_cast<int16_t>(object.Y1 + TabHeight());
      object.Y2 = static_cast<int16_t>(object.Y2 + TabHeight());
      MakeObjectHandles(object);
    }
    return true;
  }

  void ReadSettings(const std::vector<uint8_t>& bytes, MPR& plot) const {
    // What the block does not hold keeps the new plot's defaults.
    MPRImage image = EncodeMPR(plot);
    if (!bytes.empty()) std::memcpy(image.data() + kSettingsAt, bytes.data(), std::min(bytes.size(), kPlotSettingsImageSize));
    MPR read;
    DecodeMPR(image.data(), image.size(), read);
    PlotSettingsRec& s = plot.Settings;
    s = read.Settings;
    if (!h_.From(6.04L)) s.WhiteBackground = s.AxisColor[0];
    if (!h_.From(5.507L)) {
      s.Frame[1] = static_cast<int16_t>(s.Frame[1] + TabHeight());
      s.Frame[3] = static_cast<int16_t>(s.Frame[3] + TabHeight());
    }
    if (!h_.From(4.882L)) {
      s.ToolBarVisible = 1;
      s.ToolBarLeft = static_cast<int16_t>(s.Frame[2] + 50);
      s.ToolBarTop = s.Frame[1];
    }
    if (!h_.From(5.182L)) s.AutoScale = {};
    if (!h_.From(5.5L)) {
      s.LabelOffset = {};
      s.WindowHeight = 300;
      s.WindowWidth = 400;
    }
    plot.XLeft = s.Frame[0];
    plot.YTop = s.Frame[1];
    plot.XRight = s.Frame[2];
    plot.YBottom = s.Frame[3];
    plot.MappedRight = plot.XRight;
    plot.MappedBottom = plot.YBottom;
  }

  static std::string BuiltTitle(const MPR& plot) {
    if (!plot.Lines.empty() && plot.Lines.front().Source > 0)
      return plot.Lines.front().YName + " vs " + plot.Lines.front().XName;
    const int16_t code = plot.Settings.OldSubstance;
    if (code > 0 && code < static_cast<int16_t>(SubstanceTable.size()))
      return SubstanceTable[static_cast<size_t>(code)].Name + " property plot";
    return {};
  }

  const DocumentHeaderRec& h_;
  PlotWindowModel& window_;
};

}  // namespace

std::vector<PlotBlockRec> WritePlots() {
  PlotWindowModel& window = ThePlotWindow();
  if (window.Hooks.DrawPending) window.Hooks.DrawPending();
  if (window.TabIndex >= 0) window.MPRFreshen(window.TabIndex + 1);
  std::vector<PlotBlockRec> blocks;
  for (const auto& plot : PlotsState.PlotList) {
    // The reader gives every curve of an axis the settings of that axis's
    // first curve; a plot stored with them already reads back as it was.
    ShareAxisSettings(*plot);
    blocks.push_back(PlotBlock(*plot));
  }
  return blocks;
}

bool ReadPlots(const std::vector<PlotBlockRec>& plots, const DocumentHeaderRec& header) {
  PlotWindowModel& window = ThePlotWindow();
  window.DisposeAll();
  PlotReader reader(header, window);
  bool read = true;
  for (const PlotBlockRec& block : plots) {
    if (block.curves.empty()) continue;
    read = reader.Read(block);
    if (!read) break;
  }
  if (!PlotsState.PlotList.empty()) window.SelectTab(0);
  return read;
}

void ShareAxisSettings(MPR& plot) {
  ShareAxis(plot.Lines, kXAxisFields);
  ShareAxis(plot.Lines, kYAxisFields);
}
