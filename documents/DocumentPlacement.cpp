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

KeptPlacement standIn;
DocumentPlacementServices* installed = nullptr;

}  // namespace

PlacementSectionRec EmptyPlacement() {
  PlacementSectionRec placement;
  placement.records.resize(kPlacementSlots);
  return placement;
}

DocumentPlacementServices& ThePlacementServices() { return installed != nullptr ? *installed : standIn; }

void InstallPlacementServices(DocumentPlacementServices* services) { installed = services; }
