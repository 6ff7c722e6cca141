// The diagram window on the system clipboard: the window or the selection as
// PNG and SVG pictures, the selection as the two private blocks, and their
// paste, or the paste of a picture; the Edit menu's view of the window.
#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QImage>
#include <QMimeData>
#include <QPainter>
#include <QSvgGenerator>
#include <QSvgRenderer>
#include <optional>

#include "diagram/DiagramClipboard.h"
#include "diagram/DiagramContent.h"
#include "diagram/DiagramFields.h"
#include "diagram/ui/DiagramForm.h"
#include "foundation/Globals.h"
#include "foundation/UserAbort.h"
#include "frame/EditMenuRules.h"
#include "language/ProblemData.h"
#include "language/VariableLookup.h"
#include "language/Variables.h"

namespace {

// Only the selected items of Window are drawn while this lives: the others
// are hidden or moved to no window, and come back after.
class SelectionOnlyScope {
 public:
  SelectionOnlyScope(DiagramContent& content, int32_t window) : content_(content) {
    for (auto& t : content.Texts) {
      if (t->OwnerWindow == window && !t->Selected && !t->Hidden) t->Hidden = 1, hidden_.push_back(t.get());
    }
    for (auto& o : content.Objects) {
      if (o->OwnerWindow == window && !o->Selected) o->OwnerWindow = -32768, moved_.push_back({o.get(), window});
    }
    auto& w = content.Window(window);
    picture_ = std::move(w.Picture);
    window_ = window;
  }
  ~SelectionOnlyScope() {
    for (DiagramText* t : hidden_) t->Hidden = 0;
    for (auto& [o, window] : moved_) o->OwnerWindow = static_cast<int16_t>(window);
    content_.Window(window_).Picture = std::move(picture_);
  }

 private:
  DiagramContent& content_;
  std::vector<DiagramText*> hidden_;
  std::vector<std::pair<DrawObject*, int32_t>> moved_;
  std::shared_ptr<ObjectPictureRec> picture_;
  int32_t window_ = 0;
};

// The texts of Window are hidden while this lives.
class TextsLeftOutScope {
 public:
  TextsLeftOutScope(DiagramContent& content, int32_t window) {
    for (auto& t : content.Texts) {
      if (t->OwnerWindow == window && !t->Hidden) t->Hidden = 1, hidden_.push_back(t.get());
    }
  }
  ~TextsLeftOutScope() {
    for (DiagramText* t : hidden_) t->Hidden = 0;
  }

 private:
  std::vector<DiagramText*> hidden_;
};

std::string UpperNameOf(int32_t v) {
  const VariableRec* var = DiagramVariable(v);
  return var != nullptr ? var->UpperName : std::string();
}

// The pasted field's variable in this document, made when missing.
int32_t BindPastedName(const std::string& name) {
  if (!MainProblem) return 0;
  MainProblemScope scope;
  const int32_t v = FindVariableIndex(name);
  return v != 0 ? v : NewVariable(name);
}

}  // namespace

void TDiagramForm::DrawForClipboard(QPaintDevice& device, QPoint corner) {
  QPainter painter(&device);
  painter.translate(-corner);
  PaintContent(painter, true);
}

void TDiagramForm::CopytoClip() { CopyToClipboard(false); }

void TDiagramForm::CopyToClipboard(bool deleteOnly) {
  DiagramContent& content = TheDiagram();
  const bool selection = NItemsSelected(content, WindowNumber) > 0;
  if (!deleteOnly) {
    DiagramClipBlocksRec blocks;
    if (selection) blocks = CopySelectionBlocks(content, WindowNumber, UpperNameOf);
    auto* data = new QMimeData;
    {
      std::optional<SelectionOnlyScope> only;
      if (selection) only.emplace(content, WindowNumber);
      QImage measure(1, 1, QImage::Format_ARGB32);
      DrawForClipboard(measure, QPoint());
      const QRect extent = ContentExtent.isEmpty() ? QRect(0, 0, 1, 1) : ContentExtent;
      // The whole window starts at the content's origin; a selection at its own corner.
      const QPoint corner = selection ? extent.topLeft() : QPoint(0, 0);
      const QSize size = selection ? extent.size() : QSize(extent.right() + 20, extent.bottom() + 20);
      // Ctrl copies the whole window as a drawing: the picture and the
      // objects at the window's size, without the texts.
      std::optional<TextsLeftOutScope> drawingOnly;
      if (!selection && CtrlKeyDown()) drawingOnly.emplace(content, WindowNumber);
      QImage image(size, QImage::Format_ARGB32);
      image.fill(Qt::white);
      DrawForClipboard(image, corner);
      data->setImageData(image);
      QBuffer svg;
      QSvgGenerator generator;
      generator.setOutputDevice(&svg);
      generator.setSize(size);
      generator.setViewBox(QRect(QPoint(0, 0), size));
      DrawForClipboard(generator, corner);
      data->setData(QStringLiteral("image/svg+xml"), svg.data());
    }
    if (!blocks.Objects.empty()) data->setData(kDiagramObjectsMime, QByteArray::fromStdString(blocks.Objects));
    if (!blocks.Texts.empty()) data->setData(kDiagramTextsMime, QByteArray::fromStdString(blocks.Texts));
    QApplication::clipboard()->setMimeData(data);
  }
  if (DiagramState.CutInProgress) {
    MakeBackup(content);
    CutSelection(content, WindowNumber);
    SyncDropDowns();
  }
  DiagramState.CutInProgress = false;
  if (selection) UnselectAll(content, WindowNumber, Selection);
  UpdateAlignButton();
  Canvas->update();
}

void TDiagramForm::CuttoClip(bool deleteOnly) {
  DiagramContent& content = TheDiagram();
  if (NItemsSelected(content, WindowNumber) == 0) return;
  DiagramState.CutInProgress = true;
  CopyToClipboard(deleteOnly);
}

bool TDiagramForm::PasteAvailable() const {
  const QMimeData* data = QApplication::clipboard()->mimeData();
  return data != nullptr && (data->hasFormat(kDiagramObjectsMime) || data->hasFormat(kDiagramTextsMime) ||
                             data->hasFormat(QStringLiteral("image/svg+xml")) || data->hasImage());
}

void TDiagramForm::Paste() {
  const QMimeData* data = QApplication::clipboard()->mimeData();
  if (data == nullptr) return;
  DiagramContent& content = TheDiagram();
  MakeBackup(content);
  if (data->hasFormat(kDiagramObjectsMime) || data->hasFormat(kDiagramTextsMime)) {
    const QByteArray objects = data->data(kDiagramObjectsMime), texts = data->data(kDiagramTextsMime);
    PasteBlocks(content, WindowNumber, std::string_view(objects.constData(), objects.size()),
                std::string_view(texts.constData(), texts.size()), BindPastedName);
    for (auto& t : content.Texts) {
      if (t->Selected && t->DropDown && t->OwnerWindow == WindowNumber) t->Text = t->DropDown->SelectedString();
    }
    SyncDropDowns();
  } else if (data->hasFormat(QStringLiteral("image/svg+xml"))) {
    const QByteArray svg = data->data(QStringLiteral("image/svg+xml"));
    const QSize size = QSvgRenderer(svg).defaultSize();
    PastePicture(content, WindowNumber, "svg", svg.toStdString(), size.width(), size.height());
  } else if (data->hasImage()) {
    const QImage image = qvariant_cast<QImage>(data->imageData());
    QByteArray png;
    QBuffer buffer(&png);
    image.save(&buffer, "PNG");
    PastePicture(content, WindowNumber, "png", png.toStdString(), image.width(), image.height());
  } else {
    return;
  }
  UpdateAlignButton();
  Canvas->update();
}

void TDiagramForm::FillEditState(EditStateRec& state) const {
  const DiagramContent& content = TheDiagram();
  state.textItemsSelected = NTextSelected(content, WindowNumber);
  state.objectsSelected = NObjectItemsSelected(content, WindowNumber);
  state.hasItems = !content.Texts.empty() || !content.Objects.empty();
  state.toolBarShown = ToolBarShown();
  state.canUndo = HasBackup(content);
  state.clipboardText = PasteAvailable();
}

bool TDiagramForm::DoEditCommand(EditCommand command) {
  switch (command) {
    case EditCommand::Undo: RestoreBackupClick(); break;
    case EditCommand::Cut: CuttoClip(false); break;
    case EditCommand::Copy: CopytoClip(); break;
    case EditCommand::Paste: Paste(); break;
    case EditCommand::Delete: CuttoClip(true); break;
    case EditCommand::SelectAll: doSelectAll(); break;
  }
  return true;
}
