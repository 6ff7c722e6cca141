#include "documents/DocumentWindowServices.h"

#include "platform/Platform.h"

namespace {

class NoDocumentWindow : public DocumentWindowServices {
 public:
  std::string EquationsText() override { return text_; }
  void SetEquationsText(const std::string& text) override { text_ = text; }
  void ResetEquationsWindow() override { text_.clear(); }
  void ClearAll() override {}
  // Without a window nothing may be dropped unasked.
  int32_t AskSaveChanges(const std::string&) override { return kButtonCancel; }
  bool AskOpenFileName(const std::filesystem::path&, std::filesystem::path&) override { return false; }
  bool AskSaveAsFileName(SaveAsRequestRec&) override { return false; }
  void EndProgram() override {}

 private:
  std::string text_;
};

NoDocumentWindow standInWindow;
DocumentWindowServices* installedWindow = nullptr;

}  // namespace

DocumentWindowServices& TheDocumentWindow() { return installedWindow != nullptr ? *installedWindow : standInWindow; }

void InstallDocumentWindow(DocumentWindowServices* services) { installedWindow = services; }
