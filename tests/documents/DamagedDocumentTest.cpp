// Damaged documents: a file with bytes inserted, deleted, duplicated or
// overwritten in any of its sections is refused with the byte where the
// reading found it, the open document untouched, or it is read whole: saved
// again it gives the bytes it was read from, and nothing of what it held is
// gone.
//
// A sample of places runs by default; ZOL_DAMAGE_PLACES sets the number of
// places drawn at random besides the sections' own (every kind of damage is
// then tried at each), and ZOL_DAMAGE_SEED another seed.
#include <gtest/gtest.h>

#include <cstdlib>
#include <algorithm>
#include <optional>
#include <functional>
#include <random>
#include <regex>
#include <string>

#include "diagram/DiagramContent.h"
#include "documents/DocumentCodec.h"
#include "documents/DocumentFiles.h"
#include "documents/DocumentState.h"
#include "documents/DocumentWindowServices.h"
#include "foundation/BinaryIO.h"
#include "foundation/MessageIds.h"
#include "language/ProblemData.h"
#include "plots/PlotModel.h"
#include "tests/documents/RichDocumentFixture.h"

namespace {

int32_t EnvInt(const char* name, int32_t fallback) {
  const char* text = std::getenv(name);
  return text != nullptr && *text != 0 ? std::atoi(text) : fallback;
}

// One way of damaging a file at a place: what the bytes become.
struct DamageRec {
  const char* name;
  bool overwrite;  // the file keeps its size
  std::function<void(std::string& bytes, size_t at, std::mt19937& random)> apply;
};

std::string RandomBytes(size_t n, std::mt19937& random) {
  std::string bytes;
  for (size_t i = 0; i < n; ++i) bytes += static_cast<char>(random() & 0xFF);
  return bytes;
}

void Overwrite(std::string& bytes, size_t at, const std::string& with) {
  bytes.replace(at, std::min(with.size(), bytes.size() - at), with.substr(0, bytes.size() - at));
}

// The 93 and 176 zero bytes are blocks of the sizes that read in part before
// every section checked what it read.
const std::vector<DamageRec>& Damages() {
  static const std::vector<DamageRec> damages = {
      {"1 zero inserted", false, [](std::string& b, size_t at, std::mt19937&) { b.insert(at, 1, '\0'); }},
      {"8 zeros inserted", false, [](std::string& b, size_t at, std::mt19937&) { b.insert(at, 8, '\0'); }},
      {"93 zeros inserted", false, [](std::string& b, size_t at, std::mt19937&) { b.insert(at, 93, '\0'); }},
      {"176 zeros inserted", false, [](std::string& b, size_t at, std::mt19937&) { b.insert(at, 176, '\0'); }},
      {"8 random bytes inserted", false,
       [](std::string& b, size_t at, std::mt19937& r) { b.insert(at, RandomBytes(8, r)); }},
      {"8 bytes duplicated", false, [](std::string& b, size_t at, std::mt19937&) { b.insert(at, b.substr(at, 8)); }},
      {"93 bytes duplicated", false, [](std::string& b, size_t at, std::mt19937&) { b.insert(at, b.substr(at, 93)); }},
      {"1 byte deleted", false, [](std::string& b, size_t at, std::mt19937&) { b.erase(at, 1); }},
      {"8 bytes deleted", false, [](std::string& b, size_t at, std::mt19937&) { b.erase(at, 8); }},
      {"8 zeros over", true, [](std::string& b, size_t at, std::mt19937&) { Overwrite(b, at, std::string(8, '\0')); }},
      {"8 random bytes over", true, [](std::string& b, size_t at, std::mt19937& r) { Overwrite(b, at, RandomBytes(8, r)); }},
      {"2 bytes of ones over", true, [](std::string& b, size_t at, std::mt19937&) { Overwrite(b, at, "\xFF\xFF"); }},
  };
  return damages;
}

class DamagedDocumentTest : public RichDocumentTest {
 protected:
  // The rich document with a Lookup table of a few rows, so that every
  // section is a small part of the file.
  std::string RichBytes() {
    SolveEverything(6);
    Describe();
    Plot();
    Draw();
    // Opening clears the problem, as the program's Open does.
    window.clearing = [] {
      Reset();
      TheDiagram() = DiagramContent{};
    };
    return Saved();
  }

  static std::string Saved() { return EncodeDocument(CaptureDocument(false), DocumentLayout::Current); }

  // How much of everything the program holds, whatever the values: what a
  // document that lost a part would have less of.
  std::string Skeleton() {
    std::string s = "text " + std::to_string(window.EquationsText().size());
    for (const auto& problem : ProblemList) s += "\nproblem " + problem->Name + " " + std::to_string(problem->VariableCount);
    WalkOpenTables([&s](int32_t kind, const std::string&) { s += "\ntable " + std::to_string(kind); },
                   [&s](const TableColumn& column) {
                     size_t filled = 0;
                     for (size_t r = 1; r < column.Values.size(); ++r) filled += column.Values[r] != BlankValue;
                     s += " " + std::to_string(column.Values.size()) + "/" + std::to_string(filled);
                   });
    for (const auto& plot : PlotsState.PlotList) {
      s += "\nplot " + std::to_string(plot->Texts.size()) + " " + std::to_string(plot->Objects.size());
      for (const PlotLine& curve : plot->Lines) s += " " + std::to_string(curve.XValues.size());
    }
    const DiagramContent& diagram = TheDiagram();
    s += "\ndiagram " + std::to_string(diagram.Texts.size()) + " " + std::to_string(diagram.HotAreas.size()) + " " +
         std::to_string(diagram.Buttons.size()) + " " + std::to_string(diagram.Objects.size()) + " " +
         std::to_string(diagram.Windows.size());
    for (const auto& item : diagram.Texts) s += " " + std::to_string(item->DropDown ? item->DropDown->Strings.size() : 0);
    size_t uncertain = 0;
    for (int32_t v = 1; v <= MainProblem->VariableCount; ++v)
      uncertain += MainProblem->Variables[static_cast<size_t>(v)]->Uncertainty != BlankValue;
    return s + "\nuncertainties " + std::to_string(uncertain);
  }

  // Opens Damaged, made by Damage from a file of OriginalSkeleton: refused with the byte
  // named and the open document as it was, or read whole.
  void Check(const std::string& originalSkeleton, const std::string& damaged, const DamageRec& damage) {
    const std::string before = window.EquationsText();
    const int clearAlls = window.clearAlls;
    ErrCode = 0;
    if (!OpenDocument(Write("damaged.zol", damaged))) {
      const bool named = std::regex_match(ErrParam[1], std::regex(R"(\(damaged at byte (\d+)\))")) &&
                         std::stoul(ErrParam[1].substr(17)) < damaged.size();
      const bool known = ErrCode == kMsgTooManyVariablesInFile || ErrCode == kMsgTextTooLarge ||
                         ErrCode == kMsgUncertaintyReadError;
      EXPECT_TRUE(known || (ErrCode == kMsgDocumentReadError && (named || ErrParam[1] == "(file cut short)")))
          << ErrCode << " " << ErrParam[1];
      EXPECT_TRUE(LastOpenLeftDocument());
      EXPECT_EQ(window.clearAlls, clearAlls);
      EXPECT_EQ(window.EquationsText(), before);
      ErrCode = 0;
      return;
    }
    const std::string again = Saved();
    if (again == damaged) return;
    // Only a value that no writer stores may read as another (a guess that
    // is no number, a link to no variable, the bytes after a shortened
    // name): the file keeps its size and parts, and what it now holds saves
    // to itself.
    EXPECT_TRUE(damage.overwrite) << "accepted with a size of its own";
    EXPECT_EQ(again.size(), damaged.size());
    EXPECT_EQ(Skeleton(), originalSkeleton);
    ASSERT_TRUE(OpenDocument(Write("again.zol", again)));
    EXPECT_TRUE(Saved() == again) << "the save of a damaged file is no fixed point";
  }
};

TEST_F(DamagedDocumentTest, EveryDamageIsRefusedAtItsByteOrTheFileIsReadWhole) {
  const std::string original = RichBytes();
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_TRUE(OpenDocument(Write("original.zol", original)));
  ASSERT_TRUE(Saved() == original);
  const std::string skeleton = Skeleton();
  DocumentImageRec image;
  DocumentFailureRec failure;
  ASSERT_TRUE(DecodeDocument(original, image, failure));
  ASSERT_GT(image.sectionStarts.size(), 12u);

  std::mt19937 random(static_cast<uint32_t>(EnvInt("ZOL_DAMAGE_SEED", 20260514)));
  const int32_t drawn = EnvInt("ZOL_DAMAGE_PLACES", 6);
  const bool every = std::getenv("ZOL_DAMAGE_PLACES") != nullptr;
  // Every damage at the start of each section and at the byte after it;
  // three damages drawn at the middle of each section and at drawn places.
  struct PlaceRec {
    size_t at;
    bool all;
  };
  std::vector<PlaceRec> places;
  for (size_t s = 0; s + 1 < image.sectionStarts.size(); ++s) {
    const size_t from = image.sectionStarts[s], to = image.sectionStarts[s + 1];
    places.push_back({from, true});
    places.push_back({from + 1, true});
    if (to > from + 2) places.push_back({(from + to) / 2, every});
  }
  for (int32_t i = 0; i < drawn; ++i) places.push_back({random() % original.size(), every});
  const auto& damages = Damages();
  for (const PlaceRec& place : places) {
    for (size_t d = 0; d < damages.size(); ++d) {
      if (!place.all && random() % 4 != 0) continue;
      std::string damaged = original;
      damages[d].apply(damaged, place.at, random);
      if (damaged == original) continue;
      SCOPED_TRACE(std::string(damages[d].name) + " at byte " + std::to_string(place.at));
      Check(skeleton, damaged, damages[d]);
      if (HasFatalFailure()) return;
    }
  }
}

// A variable's record holds its name whole, with no byte that no name holds
// (the compiler's marker bytes, the range mark 0xFF among them, control
// characters, DEL), and a digit count that the display menus offer, 0 to 9.
// Every byte at the start, the middle and the end of a name, and digit
// counts at and beyond both ends: a byte or count beyond is refused naming
// its byte, before anything of the file is taken, and the job stops at the
// OPEN, so that the SAVE after it leaves the file as it was; anything else is
// read as it stands.
TEST_F(DamagedDocumentTest, AVariableRecordHoldsOnlyNamesAndDigitCountsZolWrites) {
  window.SetEquationsText("Flow_rate = 2\r\nPressure_drop = Flow_rate^2 + 1\r\n");
  CompileState.CompileOnly = false;
  CompileEquations(false, true);
  ASSERT_EQ(ErrCode, 0) << MessageText;
  const std::string good = Saved();
  const std::string name = "Flow_rate";
  const size_t record = good.find(static_cast<char>(name.size()) + name);
  ASSERT_NE(record, std::string::npos);
  ASSERT_EQ(good.find(static_cast<char>(name.size()) + name, record + 1), std::string::npos);

  // Opens Bytes by a job whose next line saves over them: refused at Byte
  // (when given), the file keeps its bytes; else read with Expect.
  const auto open = [&](const std::string& bytes, std::optional<size_t> byte,
                        const std::function<void(const VariableRec&)>& expect) {
    DocumentImageRec image;
    DocumentFailureRec failure;
    const bool read = DecodeDocument(bytes, image, failure);
    if (!byte) {
      ASSERT_TRUE(read) << failure.param;
      const auto found = std::find_if(image.variables.begin(), image.variables.end(),
                                      [](const VariableRec& var) { return var.Name.size() == 9; });
      ASSERT_NE(found, image.variables.end());
      expect(*found);
      return;
    }
    EXPECT_FALSE(read);
    EXPECT_EQ(failure.param, "(damaged at byte " + std::to_string(*byte) + ")");
    Write("bad.ZOL", bytes);
    EXPECT_EQ(RunCommandLineMacro(Write("open.zmf", "OPEN bad.ZOL\nSAVE bad.ZOL\n")), 1);
    EXPECT_EQ(Read(root / "bad.ZOL"), bytes);
  };
  for (const size_t at : {size_t{0}, name.size() / 2, name.size() - 1}) {
    for (int c = 1; c <= 0xFF; ++c) {
      const char byte = static_cast<char>(c);
      SCOPED_TRACE("byte " + std::to_string(c) + " at " + std::to_string(at) + " of the name");
      std::string bytes = good;
      bytes[record + 1 + at] = byte;
      const bool stray = c < 0x20 || c == 0x7F || c == 0xC0 || c == 0xC1 || c == 0xFF;
      std::string expected = name;
      expected[at] = byte;
      open(bytes, stray ? std::optional<size_t>(record + 1 + at) : std::nullopt,
           [&](const VariableRec& var) { EXPECT_EQ(var.Name, expected); });
      if (HasFatalFailure()) return;
    }
  }
  constexpr size_t kAtDigits = 75;
  for (const int digits : {-32768, -1, 0, 1, 8, 9, 10, 99, 32767}) {
    SCOPED_TRACE("digits " + std::to_string(digits));
    std::string bytes = good;
    PutInt16(reinterpret_cast<uint8_t*>(bytes.data()) + record + kAtDigits, static_cast<int16_t>(digits));
    const bool held = digits >= 0 && digits <= 9;
    open(bytes, held ? std::nullopt : std::optional<size_t>(record + kAtDigits),
         [&](const VariableRec& var) { EXPECT_EQ(var.Digits, digits); });
  }
}

}  // namespace
