// The Calculate menu. Every command here starts a calculation or changes the
// guesses that a running one works from, so none of them may run while one is
// under way.
#include <QMenu>

#include "foundation/ui/MainWindow.h"

void TZOL_D::BuildCalculateMenu() {
  constexpr uint32_t kBlocked = kBlockedWhileCalculating;
  QMenu* calculate = AddMenu("Calculate1", "&Calculate", 42);
  AddCommand(calculate, "CheckFormat1", "Chec&k/Format", QKeySequence(Qt::CTRL | Qt::Key_K), 43, kBlocked);
  AddCommand(calculate, "Solve1", "&Solve", QKeySequence(Qt::Key_F2), 44, kBlocked);
  AddCommand(calculate, "SolveTable1", "Solve &Table", QKeySequence(Qt::Key_F3), 45, kBlocked);
  AddCommand(calculate, "MinMax1", "&Min/Max", QKeySequence(Qt::Key_F4), 46, kBlocked);
  AddCommand(calculate, "MinMaxTable1", "Min/Ma&x Table", QKeySequence(Qt::Key_F5), 47, kBlocked);
  AddCommand(calculate, "UncertaintyPropagation1", "&Uncertainty Propagation", QKeySequence(Qt::Key_F6), 203,
             kBlocked);
  AddCommand(calculate, "UncertaintyPropagationTable1", "Uncertainty &Propagation Table", QKeySequence(Qt::Key_F7),
             204, kBlocked);
  calculate->addSeparator();
  AddCommand(calculate, "CheckUnits", "Check Units", QKeySequence(Qt::Key_F8), 259, kBlocked);
  calculate->addSeparator();
  AddCommand(calculate, "UpdateGuesses1", "Update &Guesses", QKeySequence(Qt::CTRL | Qt::Key_G), 48, kBlocked);
  AddCommand(calculate, "ResetGuesses1", "&Reset Guesses", QKeySequence(), 49, kBlocked);
}
