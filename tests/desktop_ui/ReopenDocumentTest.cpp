// A document saved, ZOL started afresh and the document opened again: its
// windows come back at their places and sizes, and the result windows show
// their content on the screen at once, without a click.
#include <QScreen>
#include <QScrollBar>

#include "documents/DocumentFiles.h"
#include "frame/ChildWindows.h"
#include "frame/DocumentCommands.h"
#include "results/ui/FormattedForm.h"
#include "results/ui/SolutionForm.h"
#include "tests/common/Patience.h"
#include "tests/desktop_ui/DesktopFixture.h"

namespace {

const char* const kCycle =
    "P[1]=10\nx[1]=0\nh[1]=enthalpy(Steam,P=P[1],x=x[1])\nv[1]=volume(Steam,P=P[1],x=x[1])\n"
    "s[1]=entropy(Steam,P=P[1],x=x[1])\nP[2]=8000\nw_p=v[1]*(P[2]-P[1])\nh[2]=h[1]+w_p\nP[3]=P[2]\nT[3]=500\n"
    "h[3]=enthalpy(Steam,T=T[3],P=P[3])\ns[3]=entropy(Steam,T=T[3],P=P[3])\nP[4]=P[1]\ns[4]=s[3]\n"
    "h[4]=enthalpy(Steam,P=P[4],s=s[4])\nq_in=h[3]-h[2]\nw_t=h[3]-h[4]\neta=(w_t-w_p)/q_in";

class ReopenDocumentTest : public DesktopTest {
 protected:
  TGForm* Slot(int32_t slot) const { return dynamic_cast<TGForm*>(Children.ChildWindows[static_cast<size_t>(slot)]); }
  // What the screen shows of Widget's inside: the real frame buffer, not a
  // fresh rendering of the widget.
  static QImage OnScreen(QWidget& widget) {
    const QPoint corner = widget.mapToGlobal(QPoint(0, 0));
    return widget.screen()->grabWindow(0, corner.x(), corner.y(), widget.width(), widget.height()).toImage();
  }
  // Dark pixels: text was drawn there.
  static int Inked(const QImage& image) {
    int dark = 0;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x)
        if (qGray(image.pixel(x, y)) < 100) ++dark;
    return dark;
  }
};

TEST_F(ReopenDocumentTest, WindowsComeBackFilledAndAtTheirSizes) {
  TypeEquations(QString::fromLatin1(kCycle));
  Press(Qt::Key_F2);
  ASSERT_TRUE(Slot(kSolutionSlot)->isVisible());
  QTest::qWait(50);
  MakeParametricTable();
  TGForm* table = Slot(kParametricSlot);
  ASSERT_NE(table, nullptr);
  // Narrowed: the table already opens as wide as the document area allows.
  table->resize(table->width() - 150, table->height());
  const QSize tableSize = table->size();
  Press(Qt::Key_F, Qt::ControlModifier);
  ASSERT_TRUE(Slot(kFormattedSlot)->isVisible());
  Slot(kFormattedSlot)->resize(Slot(kFormattedSlot)->width() + 40, Slot(kFormattedSlot)->height() - 40);
  const QSize formattedSize = Slot(kFormattedSlot)->size();
  Press(Qt::Key_F2);
  ASSERT_TRUE(Slot(kSolutionSlot)->isVisible());
  QTest::qWait(50);
  const std::filesystem::path document = folder / "cycle.ZOL";
  ASSERT_TRUE(SaveDocument(document, false, false, false));

  StartAgain();
  OpenAsTheMenuDoes(document);
  // Nothing is clicked; the screen only has its time to show the windows.
  const auto inkedOnScreen = [this](int32_t slot) {
    TGForm* form = Slot(slot);
    return form != nullptr && form->isVisible() && form->widget() != nullptr && Inked(OnScreen(*form->widget())) > 200;
  };
  QTest::qWaitFor([&] { return inkedOnScreen(kSolutionSlot) && inkedOnScreen(kFormattedSlot); }, Patience(3000));
  table = Slot(kParametricSlot);
  ASSERT_NE(table, nullptr);
  EXPECT_TRUE(table->isVisible());
  EXPECT_EQ(table->size(), tableSize);
  for (int32_t slot : {kSolutionSlot, kFormattedSlot}) {
    TGForm* form = Slot(slot);
    ASSERT_NE(form, nullptr) << slot;
    EXPECT_TRUE(form->isVisible()) << form->windowTitle().toStdString();
    QWidget* inside = form->widget();
    ASSERT_NE(inside, nullptr);
    EXPECT_GT(Inked(OnScreen(*inside)), 200) << form->windowTitle().toStdString() << " is blank on the screen";
  }
  EXPECT_EQ(Slot(kFormattedSlot)->size(), formattedSize);
  // The solution the document holds is the current one.
  EXPECT_TRUE(RunState.SolutionAvailable);
}

}  // namespace
