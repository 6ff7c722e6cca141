// Every help topic that ZOL opens, by name, and where each lies in the help
// book. Code that offers help (HelpContextId before a message, the help topic
// of a window, dialog or menu item) names its topic here and nowhere else, so
// one list says which topics exist and a test checks that each has its place
// in the book.
//
// Pages are relative to the program's folder. A topic of the second list has
// no page of its own here: it is the topic of a built-in function, a property
// function or a substance, whose pages the help book generates from those
// tables (help/HelpPlaces.h finds them).
#pragma once

#include <cstdint>

// name, number, page, anchor
#define ZOL_HELP_TOPICS(TOPIC)                                                             \
  TOPIC(kHelpEquations, 2, "help/language.htm", "equations")                               \
  TOPIC(kHelpSolutionWindow, 3, "help/windows.htm", "solution")                            \
  TOPIC(kHelpArrays, 4, "help/language.htm", "arrays")                                     \
  TOPIC(kHelpResidualsWindow, 5, "help/windows.htm", "residuals")                          \
  TOPIC(kHelpParametricTable, 6, "help/tables.htm", "parametric")                          \
  TOPIC(kHelpPlotWindow, 7, "help/plots.htm", "plot-window")                               \
  TOPIC(kHelpLookupTable, 8, "help/tables.htm", "lookup")                                  \
  TOPIC(kHelpDiagramWindow, 9, "help/diagram.htm", "diagram-window")                       \
  TOPIC(kHelpFormattedWindow, 10, "help/windows.htm", "formatted")                         \
  TOPIC(kHelpDebugWindow, 11, "help/windows.htm", "debug")                                 \
  TOPIC(kHelpOpen, 13, "help/files.htm", "open")                                           \
  TOPIC(kHelpFileMenu, 14, "help/files.htm", "file-menu")                                  \
  TOPIC(kHelpMerge, 15, "help/files.htm", "merge")                                         \
  TOPIC(kHelpSave, 16, "help/files.htm", "save")                                           \
  TOPIC(kHelpSaveAs, 17, "help/files.htm", "save-as")                                      \
  TOPIC(kHelpPrint, 18, "help/files.htm", "print")                                         \
  TOPIC(kHelpPrintSetup, 19, "help/files.htm", "print-setup")                              \
  TOPIC(kHelpLoadLibrary, 20, "help/files.htm", "libraries")                               \
  TOPIC(kHelpExit, 21, "help/files.htm", "exit")                                           \
  TOPIC(kHelpEditMenu, 23, "help/edit.htm", "edit-menu")                                   \
  TOPIC(kHelpUndo, 24, "help/edit.htm", "undo")                                            \
  TOPIC(kHelpCut, 25, "help/edit.htm", "cut")                                              \
  TOPIC(kHelpCopy, 26, "help/edit.htm", "copy")                                            \
  TOPIC(kHelpPaste, 27, "help/edit.htm", "paste")                                          \
  TOPIC(kHelpDelete, 28, "help/edit.htm", "delete")                                        \
  TOPIC(kHelpSelectAll, 29, "help/edit.htm", "select-all")                                 \
  TOPIC(kHelpSearchMenu, 30, "help/edit.htm", "search-menu")                               \
  TOPIC(kHelpFind, 31, "help/edit.htm", "find")                                            \
  TOPIC(kHelpReplace, 32, "help/edit.htm", "replace")                                      \
  TOPIC(kHelpFindNext, 33, "help/edit.htm", "find-next")                                   \
  TOPIC(kHelpOptionsMenu, 34, "help/options.htm", "options-menu")                          \
  TOPIC(kHelpVariableInfo, 35, "help/options.htm", "variable-info")                        \
  TOPIC(kHelpFunctionInfo, 36, "help/options.htm", "function-info")                        \
  TOPIC(kHelpUnitSystemDialog, 37, "help/units.htm", "unit-system")                        \
  TOPIC(kHelpTolerances, 38, "help/options.htm", "tolerances")                             \
  TOPIC(kHelpDefaultInfo, 39, "help/options.htm", "default-info")                          \
  TOPIC(kHelpDiagramText, 40, "help/diagram.htm", "text-items")                            \
  TOPIC(kHelpPreferences, 41, "help/options.htm", "preferences")                           \
  TOPIC(kHelpCalculateMenu, 42, "help/calculate.htm", "calculate-menu")                    \
  TOPIC(kHelpCheckFormat, 43, "help/calculate.htm", "check-format")                        \
  TOPIC(kHelpSolve, 44, "help/calculate.htm", "solve")                                     \
  TOPIC(kHelpSolveTable, 45, "help/calculate.htm", "solve-table")                          \
  TOPIC(kHelpMinMax, 46, "help/calculate.htm", "min-max")                                  \
  TOPIC(kHelpMinMaxTable, 47, "help/calculate.htm", "min-max-table")                       \
  TOPIC(kHelpUpdateGuesses, 48, "help/calculate.htm", "update-guesses")                    \
  TOPIC(kHelpResetGuesses, 49, "help/calculate.htm", "reset-guesses")                      \
  TOPIC(kHelpTablesMenu, 50, "help/tables.htm", "tables-menu")                             \
  TOPIC(kHelpNewParametricTable, 51, "help/tables.htm", "new-parametric")                  \
  TOPIC(kHelpAlterValues, 52, "help/tables.htm", "alter-values")                           \
  TOPIC(kHelpInsertDeleteRuns, 54, "help/tables.htm", "insert-runs")                       \
  TOPIC(kHelpInsertDeleteVars, 55, "help/tables.htm", "insert-vars")                       \
  TOPIC(kHelpDeleteParametricTable, 56, "help/tables.htm", "delete-parametric")            \
  TOPIC(kHelpNewLookupTable, 57, "help/tables.htm", "new-lookup")                          \
  TOPIC(kHelpOpenLookupTable, 58, "help/tables.htm", "lookup-files")                       \
  TOPIC(kHelpSaveLookupTable, 59, "help/tables.htm", "save-lookup")                        \
  TOPIC(kHelpInsertDeleteLookupRows, 60, "help/tables.htm", "lookup-rows")                 \
  TOPIC(kHelpInsertDeleteLookupCols, 61, "help/tables.htm", "lookup-columns")              \
  TOPIC(kHelpDeleteLookupTable, 62, "help/tables.htm", "delete-lookup")                    \
  TOPIC(kHelpPlotsMenu, 63, "help/plots.htm", "plots-menu")                                \
  TOPIC(kHelpNewPlotWindow, 64, "help/plots.htm", "new-plot")                              \
  TOPIC(kHelpOverlayPlot, 65, "help/plots.htm", "overlay")                                 \
  TOPIC(kHelpModifyPlot, 66, "help/plots.htm", "modify-plot")                              \
  TOPIC(kHelpModifyAxes, 67, "help/plots.htm", "modify-axes")                              \
  TOPIC(kHelpPlotLine, 69, "help/plots.htm", "lines-and-boxes")                            \
  TOPIC(kHelpDeletePlotWindow, 70, "help/plots.htm", "delete-plot")                        \
  TOPIC(kHelpPropertyPlot, 71, "help/plots.htm", "property-plot")                          \
  TOPIC(kHelpCurveFit, 72, "help/fits.htm", "curve-fit")                                   \
  TOPIC(kHelpPlotText, 73, "help/plots.htm", "plot-text")                                  \
  TOPIC(kHelpFitStatistics, 75, "help/fits.htm", "fit-statistics")                         \
  TOPIC(kHelpFitGuesses, 76, "help/fits.htm", "fit-guesses")                               \
  TOPIC(kHelpWindowsMenu, 77, "help/windows.htm", "windows-menu")                          \
  TOPIC(kHelpTile, 78, "help/windows.htm", "tile")                                         \
  TOPIC(kHelpCascade, 79, "help/windows.htm", "cascade")                                   \
  TOPIC(kHelpHelpMenu, 80, "help/usinghelp.htm", "help-menu")                              \
  TOPIC(kHelpIndex, 81, "ZOL.HTM", "contents")                                             \
  TOPIC(kHelpUsingHelp, 82, "help/usinghelp.htm", "using-help")                            \
  TOPIC(kHelpAbout, 83, "help/usinghelp.htm", "about")                                     \
  TOPIC(kHelpNotDefined, 84, "help/language.htm", "calls")                                 \
  TOPIC(kHelpBesselJ1, 95, "help/functions.htm", "bessel_j1")                             \
  TOPIC(kHelpPropertyCalls, 129, "help/properties.htm", "calls")                           \
  TOPIC(kHelpFunctions, 147, "help/routines.htm", "functions")                             \
  TOPIC(kHelpProcedures, 148, "help/routines.htm", "procedures")                           \
  TOPIC(kHelpIfStatement, 150, "help/routines.htm", "if-then-else")                        \
  TOPIC(kHelpNew, 169, "help/files.htm", "new")                                            \
  TOPIC(kHelpFormatVariable, 170, "help/windows.htm", "format-variable")                   \
  TOPIC(kHelpFormatColumn, 171, "help/tables.htm", "format-column")                        \
  TOPIC(kHelpColumnValues, 172, "help/tables.htm", "column-values")                        \
  TOPIC(kHelpPrintSelection, 174, "help/files.htm", "print-selection")                     \
  TOPIC(kHelpLinearRegression, 175, "help/fits.htm", "linear-regression")                  \
  TOPIC(kHelpLogicalOperators, 176, "help/routines.htm", "and-or")                         \
  TOPIC(kHelpRepeat, 177, "help/routines.htm", "repeat-until")                             \
  TOPIC(kHelpUnitConversion, 182, "help/units.htm", "unit-conversion")                     \
  TOPIC(kHelpDistributable, 187, "help/files.htm", "distributable")                        \
  TOPIC(kHelpStrings, 190, "help/language.htm", "strings")                                 \
  TOPIC(kHelpTextbooks, 192, "help/files.htm", "textbooks")                                \
  TOPIC(kHelpDiagramToolBar, 197, "help/diagram.htm", "tool-bar")                          \
  TOPIC(kHelpUncertainty, 203, "help/calculate.htm", "uncertainty")                        \
  TOPIC(kHelpUncertaintyTable, 204, "help/calculate.htm", "uncertainty-table")             \
  TOPIC(kHelpPrintDialog, 206, "help/files.htm", "print-dialog")                           \
  TOPIC(kHelpRoutineAssignment, 210, "help/routines.htm", "assignment")                    \
  TOPIC(kHelpInsertArray, 220, "help/tables.htm", "insert-array")                          \
  TOPIC(kHelpMacroFiles, 221, "help/macros.htm", "macro-files")                            \
  TOPIC(kHelpHotArea, 222, "help/diagram.htm", "hot-areas")                                \
  TOPIC(kHelpXYPlot, 225, "help/plots.htm", "xy-plot")                                     \
  TOPIC(kHelpBarPlot, 226, "help/plots.htm", "bar-plot")                                   \
  TOPIC(kHelpContourPlot, 227, "help/plots.htm", "contour-plot")                           \
  TOPIC(kHelpToolBars, 231, "help/plots.htm", "tool-bars")                                 \
  TOPIC(kHelpPlotObject, 238, "help/plots.htm", "lines-and-boxes")                         \
  TOPIC(kHelpAlignment, 240, "help/plots.htm", "alignment")                                \
  TOPIC(kHelpPlotButton, 246, "help/diagram.htm", "plot-buttons")                          \
  TOPIC(kHelpCalculateButton, 249, "help/diagram.htm", "calculate-button")                 \
  TOPIC(kHelpUnitsCheck, 259, "help/units.htm", "check-units")                             \
  TOPIC(kHelpConstants, 306, "help/units.htm", "constants")                                \
  TOPIC(kHelpNewConstant, 307, "help/units.htm", "new-constant")                           \
  TOPIC(kHelpIntegralTable, 319, "help/calculate.htm", "integral-table")                   \
  TOPIC(kHelpLinkButton, 320, "help/diagram.htm", "link-buttons")                          \
  TOPIC(kHelpAutomaticUpdate, 321, "help/plots.htm", "automatic-update")                   \
  TOPIC(kHelpLabels, 324, "help/routines.htm", "goto")                                     \
  TOPIC(kHelpMacroWindow, 337, "help/macros.htm", "macro-window")                          \
  TOPIC(kHelpUnknownSubstance, 360, "help/properties.htm", "substances")                   \
  TOPIC(kHelpModules, 361, "help/routines.htm", "modules")                                 \
  TOPIC(kHelpSingularBlock, 362, "help/calculate.htm", "no-solution")                      \
  TOPIC(kHelpChangeDiagramText, 525, "help/diagram.htm", "change-text")                    \
  TOPIC(kHelpFitDone, 721, "help/fits.htm", "done")

// name, number: topics that belong to a built-in function, a property
// function or a substance.
#define ZOL_HELP_TABLE_TOPICS(TOPIC)     \
  TOPIC(kHelpBesselI0, 92)               \
  TOPIC(kHelpBesselI1, 93)               \
  TOPIC(kHelpBesselJ, 94)                \
  TOPIC(kHelpBesselK0, 96)               \
  TOPIC(kHelpBesselK1, 97)               \
  TOPIC(kHelpBesselY0, 98)               \
  TOPIC(kHelpBesselY1, 99)               \
  TOPIC(kHelpDuplicate, 102)             \
  TOPIC(kHelpIntegral, 107)              \
  TOPIC(kHelpLookupFunction, 110)        \
  TOPIC(kHelpLookupColFunction, 111)     \
  TOPIC(kHelpLookupRowFunction, 112)     \
  TOPIC(kHelpProduct, 116)               \
  TOPIC(kHelpSum, 122)                   \
  TOPIC(kHelpTableValue, 124)            \
  TOPIC(kHelpUnitSystemFunction, 128)    \
  TOPIC(kHelpConductivity, 130)          \
  TOPIC(kHelpSpecHeat, 139)              \
  TOPIC(kHelpViscosity, 144)             \
  TOPIC(kHelpErrorWarning, 168)          \
  TOPIC(kHelpConvert, 181)               \
  TOPIC(kHelpInterpolate, 183)           \
  TOPIC(kHelpComplexParts, 207)          \
  TOPIC(kHelpAirH2O, 262)                \
  TOPIC(kHelpConvertTemp, 323)           \
  TOPIC(kHelpVolExpCoef, 347)

#define ZOL_HELP_TOPIC_NAME(name, number, ...) inline constexpr int32_t name = number;
ZOL_HELP_TOPICS(ZOL_HELP_TOPIC_NAME)
ZOL_HELP_TABLE_TOPICS(ZOL_HELP_TOPIC_NAME)
#undef ZOL_HELP_TOPIC_NAME

struct HelpTopicRec {
  int32_t Id;
  const char* Page;    // relative to the program's folder
  const char* Anchor;  // the id of the topic's heading on its page
};

inline constexpr HelpTopicRec kHelpTopics[] = {
#define ZOL_HELP_TOPIC_ROW(name, number, page, anchor) {number, page, anchor},
    ZOL_HELP_TOPICS(ZOL_HELP_TOPIC_ROW)
#undef ZOL_HELP_TOPIC_ROW
};

inline constexpr int32_t kHelpTableTopicIds[] = {
#define ZOL_HELP_TOPIC_ID(name, number) number,
    ZOL_HELP_TABLE_TOPICS(ZOL_HELP_TOPIC_ID)
#undef ZOL_HELP_TOPIC_ID
};
