#include "documents/DocumentsState.h"

#include "documents/CustomColours.h"
#include "documents/DocumentPlacement.h"
#include "documents/DocumentWindowServices.h"
#include "documents/MacroCommandServices.h"
#include "documents/MacroInterpreter.h"
#include "documents/PrintEngine.h"
#include "documents/PrinterSetup.h"
#include "documents/WindowPrinters.h"

void ResetDocumentsState() {
  ResetMacroState();
  PrintChoices = {};
  PrinterSetup = PrinterSetupRec{};
  CustomColours = {};
  PrintJob = PrintEngineRec{};
  // The windows that installed these are gone.
  WindowPrinters = WindowPrintersRec{};
  InstallDocumentWindow(nullptr);
  InstallPlacementServices(nullptr);
  InstallMacroCommands(nullptr);
}
