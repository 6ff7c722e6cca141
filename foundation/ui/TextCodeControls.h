// Controls that the text dialogs of plots and diagrams share for typing the
// formatting codes of a text: the Sub and Super buttons' view of the text
// box's selection, and the grid of Greek letters and symbols.
#pragma once

#include <QObject>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>

class QAbstractButton;
class QLineEdit;

// The selection of a text box as its Sub and Super buttons see it. A click on
// such a button (or Tab to it) takes the focus first, and the box drops its
// selection as it loses the focus; the selection is remembered at that moment
// and stands until the box has the focus again or its text changes.
class KeptSelection : public QObject {
 public:
  explicit KeptSelection(QLineEdit* edit);
  // Wraps the user's last selection in Code, the selection and "\"; false,
  // and nothing changed, without a selection. The box gets the focus back.
  bool Wrap(const char* code);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QLineEdit* edit_;
  int start_ = 0, length_ = 0;
};

// The grid of one symbol set: 24 cells, six a row; the cell under the
// pointer is outlined and a release on it hands the cell to Chosen. The grid
// is pressed for on a symbol button and picked from with the button still
// held: a release on a cell hands that cell on, one outside the grid and the
// button hands on 0; a click on the button leaves the grid up for a click
// on a cell.
class SymbolGridWidget : public QWidget {
 public:
  SymbolGridWidget(std::function<void(int32_t cell)> chosen, QWidget* parent);
  // A grid in a panel of its own ("Panel1"), hidden until a button shows it.
  static SymbolGridWidget* InNewPanel(std::function<void(int32_t cell)> chosen, QWidget* parent);
  // Shows the grid of Set, with the panel that holds it.
  void ShowSet(int32_t set);
  // The buttons of sets 1, 2 and 3: captioned, each shows its set when
  // pressed, and the pointer is followed while it is held.
  void ServeButtons(std::initializer_list<QAbstractButton*> buttons);
  int32_t Set = 1;
  int32_t HotCell = 0;
  static constexpr int kCell = 18;
  // The cell (1..24) under a point, 0 outside the grid.
  static int32_t CellAt(QPoint at);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Hover(QPoint at);
  std::function<void(int32_t cell)> chosen_;
};

// Code (ZOL text) put into Edit at the caret, before a selection, which
// stays as it is; the caret goes after it and the box takes the focus.
void InsertAtCaret(QLineEdit& edit, const std::string& code);
