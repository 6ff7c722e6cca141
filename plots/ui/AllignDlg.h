// The alignment dialog: how the selected items line up horizontally and
// vertically. Its choices go to AlignHorizontal and AlignVertical on OK.
#pragma once

#include <QDialog>

class QButtonGroup;
class QRadioButton;

class TAllignDlg : public QDialog {
 public:
  // SelectedCount: the items to align; Space Equally needs three.
  explicit TAllignDlg(int32_t selectedCount, QWidget* parent = nullptr);

  QRadioButton* NC_H = nullptr;
  QRadioButton* SpaceHEqual = nullptr;
  QRadioButton* NC_V = nullptr;
  QRadioButton* SpaceVEqual = nullptr;
  QButtonGroup* HorzBox = nullptr;
  QButtonGroup* VertBox = nullptr;

  void OKBtnClick();
};
