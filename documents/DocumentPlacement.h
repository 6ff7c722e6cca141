// Where the child windows stand, as a document keeps it. The main window
// installs its implementation; without one (a run without windows, tests) the
// placement a document brought is kept and written back by the next save.
#pragma once

#include "documents/DocumentImage.h"

struct DiagramContent;

class DocumentPlacementServices {
 public:
  virtual ~DocumentPlacementServices() = default;
  // The placement section of the windows as they stand now.
  virtual PlacementSectionRec CollectPlacement() = 0;
  // Puts the windows where a document of Header's version had them, and
  // shows them in their stored order.
  virtual void ApplyPlacement(const PlacementSectionRec& placement, const DocumentHeaderRec& header) = 0;
  // The windows of a document that is not a .ZOL file: the Equations window.
  virtual void ResetPlacement() {}
  // Notes in Content which child diagram windows stand open; without windows
  // the marks the document brought stay.
  virtual void NoteOpenDiagramWindows(DiagramContent& content) {}
};

DocumentPlacementServices& ThePlacementServices();
// Installs Services (not owned; nullptr restores the stand-in).
void InstallPlacementServices(DocumentPlacementServices* services);
// The placement a new document starts with: no windows.
PlacementSectionRec EmptyPlacement();
