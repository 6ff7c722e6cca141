// The ranges the substance pages state, held against the substances: each
// stated limit is crossed by a call just inside and just outside it, which
// must give what the page says (an answer, a warning or a refusal). A page
// that promises a range the code does not keep fails here.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "foundation/Globals.h"
#include "help/HelpPlaces.h"
#include "help/SubstanceFacts.h"
#include "real_fluids/FluidState.h"
#include "substances/PropertyFunctions.h"
#include "substances/SubstanceTable.h"
#include "tests/common/CoreTest.h"
#include "tests/common/FileText.h"
#include "tests/help/BookText.h"

namespace fs = std::filesystem;

namespace {

using Outcome = SubstanceFactsRec::LimitOutcome;

Outcome OutcomeOfText(const std::string& text) {
  if (text.starts_with("refused")) return SubstanceFactsRec::kRefusal;
  if (text.starts_with("an answer with the warning")) return SubstanceFactsRec::kWarning;
  return SubstanceFactsRec::kAnswer;
}

int32_t PropertyPosition(const std::string& name) {
  for (int32_t position = 1; position <= kPropertyFunctionCount; ++position)
    if (PropertyFunctionDisplayName(position) == name) return position;
  return 0;
}

const char* OutcomeName(Outcome outcome) {
  return outcome == SubstanceFactsRec::kRefusal ? "a refusal" : outcome == SubstanceFactsRec::kWarning ? "a warning" : "an answer";
}

class SubstanceRangesTest : public CoreTest {
 protected:
  void SetUp() override {
    Program.ProgramDir = ZOL_RESOURCES_DIR;
    JoinFluidStateToUnitSettings();
    BuildSubstanceList();
  }
};

TEST_F(SubstanceRangesTest, EveryStatedLimitHoldsOnBothSides) {
  static const std::regex kCalls(
      R"re(each limit: (\w+) as the temperature changes(?: at P = ([-+0-9.e]+) kPa)?(?:, (\w+) as the pressure changes at T = ([-+0-9.e]+) K)?)re");
  static const std::regex kLine(R"re(<li class="(limit|nolimit)">([TP]) (&lt;|&gt;|down to|up to) ([-+0-9.e]+) (?:K|kPa): ([^<]*)</li>)re");
  int pages = 0;
  for (int32_t code = 1; code <= kLastBuiltinSubstance && code < static_cast<int32_t>(SubstanceTable.size()); ++code) {
    const fs::path page = fs::path(ZOL_RESOURCES_DIR) / SubstancePage(code);
    if (SubstanceTable[code].Name != page.stem().string()) continue;  // a page that several names share
    ++pages;
    const std::string html = FileText(page);
    const std::string name = SubstanceTable[code].Name;
    std::smatch calls;
    ASSERT_TRUE(std::regex_search(html, calls, kCalls)) << name << ": the page names no calls";
    SubstanceFactsRec facts;
    facts.Code = code;
    facts.Kind = SubstanceTable[code].Kind;
    facts.TFunction = PropertyPosition(calls[1]);
    facts.PFunction = calls[3].matched ? PropertyPosition(calls[3]) : 0;
    facts.AlongP = calls[2].matched ? std::stold(calls[2]) : 100;
    facts.AlongT = calls[4].matched ? std::stold(calls[4]) : 300;
    ASSERT_GT(facts.TFunction, 0) << name;
    int lines = 0;
    for (auto it = std::sregex_iterator(html.begin(), html.end(), kLine); it != std::sregex_iterator(); ++it) {
      ++lines;
      const std::smatch& line = *it;
      const char quantity = line[2].str()[0];
      const bool above = line[3] == "&gt;" || line[3] == "up to";
      const Extended limit = std::stold(line[4]);
      const Outcome stated = OutcomeOfText(line[5]);
      // Just past the sixth digit the page prints, so that a limit stated a
      // little away from the check's own fails.
      const Extended step = limit != 0 ? std::fabs(limit) * 1e-5L : 1e-3L;
      auto at = [&](Extended value) {
        return quantity == 'T' ? RangeOutcomeAt(facts, 'T', value, facts.AlongP)
                               : RangeOutcomeAt(facts, 'P', facts.AlongT, value);
      };
      const std::string where = name + ": " + line[0].str();
      if (line[1] == "nolimit") {
        EXPECT_EQ(at(limit), SubstanceFactsRec::kAnswer) << where;
        continue;
      }
      const Outcome inside = at(above ? limit - step : limit + step);
      const Outcome outside = at(above ? limit + step : limit - step);
      EXPECT_EQ(outside, stated) << where << "\n  just outside gives " << OutcomeName(outside);
      EXPECT_LT(inside, stated) << where << "\n  just inside gives " << OutcomeName(inside);
    }
    // A state inside that already warns or is refused is stated as such.
    static const std::regex kProbe(R"re(<li class="probe">At T = ([-+0-9.e]+) K(?:, P = ([-+0-9.e]+) kPa)?: ([^<]*)</li>)re");
    std::smatch probe;
    if (std::regex_search(html, probe, kProbe)) {
      ++lines;
      const Outcome stated = OutcomeOfText(probe[3]);
      const Extended T = std::stold(probe[1]);
      const Extended P = probe[2].matched ? std::stold(probe[2]) : facts.AlongP;
      Outcome found = RangeOutcomeAt(facts, 'T', T, P);
      if (found == SubstanceFactsRec::kAnswer && facts.PFunction != 0) found = RangeOutcomeAt(facts, 'P', T, P);
      EXPECT_EQ(found, stated) << name << ": " << probe[0].str();
    }
    EXPECT_GE(lines, 2) << name << ": the page states no range";
  }
  EXPECT_GT(pages, 40);
}

}  // namespace
