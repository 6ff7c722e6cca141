#include "documents/DocumentPlacement.h"

namespace {

class KeptPlacement : public DocumentPlacementServices {
 public:
  PlacementSectionRec CollectPlacement() override { return kept_; }
  void ApplyPlacement(const PlacementSectionRec& placement, const DocumentHeaderRec&) override {
    kept_ = placement;
    kept_.records.resize(kPlacementSlots);
  }
  void ResetPlacement() override { kept_ = EmptyPlacement(); }

 private:
  PlacementSectionRec kept_ = EmptyPlacement();
};

KeptPlacement standInPlacement;
DocumentPlacementServices* installedPlacement = nullptr;

}  // namespace

PlacementSectionRec EmptyPlacement() {
  PlacementSectionRec placement;
  placement.records.resize(kPlacementSlots);
  return placement;
}

DocumentPlacementServices& ThePlacementServices() {
  return installedPlacement != nullptr ? *installedPlacement : standInPlacement;
}

void InstallPlacementServices(DocumentPlacementServices* services) { installedPlacement = services; }
