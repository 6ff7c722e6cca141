// Typesetting compiled equations with fixed metrics: every character is half
// its size wide, a line is its size plus 3 high (16 at the base size 13).
#pragma once

#include <string>
#include <vector>

#include "results/FormatEquation.h"
#include "results/FormattedPage.h"
#include "tests/language/DriverFixture.h"

class FixedFormatMeasurer : public FormatMeasurer {
 public:
  int32_t TextWidth(std::string_view text, int32_t size, int32_t) override {
    ++Calls;
    return static_cast<int32_t>(text.size()) * (size / 2);
  }
  int32_t TextHeight(std::string_view, int32_t size, int32_t) override { return size + 3; }
  int32_t Calls = 0;  // widths measured
};

class FormatTest : public DriverTest {
 protected:
  void SetUp() override {
    DriverTest::SetUp();
    ForgetEquationOffsets();
    ctx.Measurer = &measurer;
  }

  // The layout of the first equation of Text, compiled in the main program.
  BoxList Typeset(const std::string& text, int32_t equation = 0) {
    EXPECT_EQ(Compile(text), 0) << text;
    const std::vector<EquationNode*> nodes = Nodes();
    if (static_cast<size_t>(equation) >= nodes.size()) return {};
    return doFormatEqn(ctx, state, *nodes[static_cast<size_t>(equation)], 0, 0);
  }

  // The texts of the visible boxes, with the spaced minus shown as "-" and
  // the middle dot as "*" and tall parentheses as text.
  static std::vector<std::string> Texts(const BoxList& list) {
    std::vector<std::string> texts;
    for (const TFormatBox& box : list) {
      if (!box.Visible() || box.Kind == kBoxFractionBar || box.Kind == -kBoxFractionBar) continue;
      std::string text = box.Kind == kBoxLeftParen ? "(" : box.Kind == kBoxRightParen ? ")" : box.Text;
      for (char& c : text) {
        if (c == kSpacedMinus) c = '-';
        if (c == kMiddleDot) c = '*';
      }
      texts.push_back(text);
    }
    return texts;
  }

  static const TFormatBox* Find(const BoxList& list, const std::string& text) {
    for (const TFormatBox& box : list)
      if (box.Visible() && box.Text == text) return &box;
    return nullptr;
  }

  FixedFormatMeasurer measurer;
  FormatContext ctx;
  TypesetStateRec state;
};
