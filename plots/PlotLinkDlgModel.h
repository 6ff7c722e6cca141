// The curve-link dialog as data: which table window, which table of it,
// which columns and rows a curve reads. Modify Plot presets it from the curve
// and turns its result into a pending link edit.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "plots/PlotModifyPlot.h"

struct TableRec;

struct LinkTableItemRec {
  std::string Caption;  // the table window's caption
  int32_t Kind = 0;
};

class CurveLinkModel {
 public:
  // The fields preset from the curve and read after OK.
  int32_t TableKind = 1;
  int32_t TableNumber = 0;
  const TableRec* Table = nullptr;
  int32_t FirstRow = 1, LastRow = 1;
  int32_t XColumn = 0, YColumn = 0;
  std::string XName, YName;

  // The controls.
  std::vector<LinkTableItemRec> WhichTableItems;
  int32_t WhichTableIndex = -1;
  std::vector<std::string> TableIDItems;
  int32_t TableIDIndex = -1;
  bool TableIDShown = false;
  std::vector<std::string> XItems, YItems;
  int32_t XIndex = -1, YIndex = -1;
  int32_t LastRowMax = 1;

  // The fields from Curve, as Modify Plot presets them.
  void Preset(const PlotLine& curve);
  void FormActivate();
  void WhichTableBoxChange(int32_t index);
  void TableIDBoxChange(int32_t index);
  void SetXList();
  void SetYList();
  // False keeps the dialog open (missing data, or No to the blank question).
  bool OKBtnClick();
  // The pending edit the result makes.
  LinkEditRec Result() const;

 private:
  void TableIDFill();
  // Column of item Index of a list, its variable or number by kind; the
  // check of its cells. False: the dialog stays open.
  bool TakeColumn(int32_t index, bool y, int32_t& column);
  std::array<int32_t, 5> remembered_{};
  bool kindChosen_ = false;
};
