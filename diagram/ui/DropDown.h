// The combo box of an input field with allowed strings. Its list lives in the
// item's record; owner-drawn lists draw their strings with the text codes and
// leave out the statements after "//".
#pragma once

#include <QComboBox>

#include "diagram/DiagramText.h"

class TDiagramForm;

class TDropDown : public QComboBox {
 public:
  TDropDown(TDiagramForm& form, DiagramText& item, QWidget* parent);

  // Fills the box from the record in the record's style (owner-drawn or a
  // plain list) and colours, and sizes it to its widest string.
  void LoadFromItem();
  // The box shows the record as it was last loaded in Font.
  bool ShowsItem(const QFont& font) const;
  // The text of an allowed string as shown: without its statements.
  static QString ShownText(const std::string& allowed, bool ownerDrawn);

  DiagramText& Item;

 private:
  TDiagramForm& form_;
  bool loading_ = false;
  // What the last load took from the record.
  bool ownerDrawn_ = false;
  uint32_t textColor_ = 0, fillColor_ = 0xFFFFFF;
};
