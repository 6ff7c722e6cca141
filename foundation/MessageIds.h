// Names of the message numbers that ZOL raises. The texts live in the message
// table (resources/messages.inc); a name here says when its number is raised.
#pragma once

#include <cstdint>

// ---- The error convention and the foundation ----

// Evaluation of ln with a zero or negative argument.
constexpr int32_t kMsgLogOfNonPositive = 6;
// Evaluation of a square root of a negative number.
constexpr int32_t kMsgSqrtOfNegative = 8;
// The sparse solver found no usable pivot in a row that holds no equation
// (an empty row or one that starts with a fill-in entry).
constexpr int32_t kMsgInconsistentSet = 19;
// A problem has more than 10,000 unknowns or equations.
constexpr int32_t kMsgTooManyEquations = 26;
// The sparse solver found no usable pivot; the failing row's equation is
// highlighted.
constexpr int32_t kMsgSingularEquation = 55;
// The user cancelled a compile or calculation (Esc or an Abort button); never
// shown as an error box.
constexpr int32_t kMsgCancelled = 58;
// An allocation failed; shown at once, and ErrCode keeps it.
constexpr int32_t kMsgOutOfMemory = 75;
// No memory for a copy of a text that a window works on (the Equations
// window's continuation marks); ErrCode becomes kMsgOutOfMemory.
constexpr int32_t kMsgNoMemoryForText = 405;
// ErrCode of an error whose whole text is already composed in MessageText.
constexpr int32_t kMsgComposedText = 100;
// A property routine got a negative absolute temperature after conversion.
constexpr int32_t kMsgNegativeAbsoluteTemperature = 143;
// A property routine got a negative absolute pressure after conversion.
constexpr int32_t kMsgNegativeAbsolutePressure = 144;
// A property inversion ran out of secant steps.
constexpr int32_t kMsgPropertyNotConverged = 210;
// A module variable bears the module's own name.
constexpr int32_t kMsgVariableNamedAsModule = 253;
// A string value whose index is not in the list of string values.
constexpr int32_t kMsgStringIndexRange = 302;
// A floating-point invalid operation (0/0, ln of a negative, inf - inf, or an
// overflow of exp) while evaluating.
constexpr int32_t kMsgInvalidOperation = 317;
// A floating-point division by zero while evaluating a residual.
constexpr int32_t kMsgDivisionByZero = 318;
// An overflow while evaluating a residual.
constexpr int32_t kMsgOverflow = 319;
// A text holds a number of single quotes other than 0 or 2.
constexpr int32_t kMsgUnmatchedQuotes = 343;
// A file could not be read: %%1 the error number, %%2 the file (a substance
// file, the trailer of a distributable program).
constexpr int32_t kMsgFileReadError = 355;
// A file or program to open or start does not exist.
constexpr int32_t kMsgFileNotFound = 374;
// A distributable program would overwrite the program or one of its documents.
constexpr int32_t kMsgDistributableTarget = 420;
constexpr int32_t kMsgLibraryNotLoaded = 366;  // %%1 the library file
constexpr int32_t kMsgTextbookFormat = 394;
constexpr int32_t kMsgTextbookLineError = 421;  // %%1 the textbook file
constexpr int32_t kMsgTextbookHelpFor = 536;
// The substance table is full; %%1 its size, 140.
constexpr int32_t kMsgSubstanceTableFull = 375;
// Input/output error 5: the file is read-only or the drive write-protected.
constexpr int32_t kMsgFileAccessDenied = 388;
// Any other input/output error; %%1 is its number.
constexpr int32_t kMsgUnexpectedIOError = 389;
// The disk is full; %%1 is the input/output error number.
constexpr int32_t kMsgDiskFull = 390;
// At start-up: the locale's decimal separator is neither point nor comma, and
// the comma is used.
constexpr int32_t kMsgDecimalSeparatorReplaced = 396;
// At start-up: the defaults file is missing or unreadable; the program ends.
constexpr int32_t kMsgDefaultsFileMissing = 560;
// A program could not be started for a reason other than a missing file.
constexpr int32_t kMsgCannotStartProgram = 635;

// ---- The equation language ----

// Unmatched parentheses in an equation or an argument list.
constexpr int32_t kMsgUnmatchedParens = 1;
// A number that cannot be read (%%1 the number text).
constexpr int32_t kMsgBadNumber = 2;
// A syntax error: a misplaced operator, an equation ending in an operator.
constexpr int32_t kMsgSyntaxError = 3;
// Division by zero in a subscript or limit expression.
constexpr int32_t kMsgIndexDivisionByZero = 4;
// A blank between two names or numbers; two decimal separators in a number.
constexpr int32_t kMsgMissingOperator = 9;
// No equal sign at the top level of an equation.
constexpr int32_t kMsgNoEqualSign = 12;
// More than one equal sign at the top level of an equation.
constexpr int32_t kMsgTwoEqualSigns = 13;
// A subscript that holds anything but numbers, + - * / and known variables.
constexpr int32_t kMsgBadSubscript = 14;
// An operand that cannot start a name or a number.
constexpr int32_t kMsgIllegalName = 16;
// A variable name longer than 30 characters.
constexpr int32_t kMsgNameTooLong = 18;
// A comment still open at the end of the equations text.
constexpr int32_t kMsgUnmatchedComment = 17;
// The text ends inside a FUNCTION, PROCEDURE or MODULE.
constexpr int32_t kMsgEndMissing = 30;
// A routine statement that is not "variable = expression".
constexpr int32_t kMsgRoutineSyntax = 33;
// A parameter named like a FUNCTION or PROCEDURE (%%1 the routine).
constexpr int32_t kMsgParameterNamedAsRoutine = 41;
// An equation too long to be compiled within 255 characters; a line or a
// joined line of more than 253 characters.
constexpr int32_t kMsgLineTooLong = 42;
// Appended to the statistics of a problem that cannot be solved: the offer
// of the diagnostics window.
constexpr int32_t kMsgShowDebugInformation = 47;
// A solved equation left above the tolerance: the offer of more information.
constexpr int32_t kMsgConstrained = 54;
// The same when nobody can be offered anything: the error that stops a job.
constexpr int32_t kMsgConstrainedUnasked = 1191;
// A served line that came while a dialog box of the user's was open.
constexpr int32_t kMsgServedDuringDialog = 1174;
// A served line that came while a calculation had already run for long.
constexpr int32_t kMsgServedDuringCalculation = 1266;
// A directive that would ask for its file (%%1 the directive) while nobody
// can answer.
constexpr int32_t kMsgNobodyToChooseFile = 1176;
// A directive or macro command that takes a fixed set of words ($UNITS,
// UNITS, $WARN, $ARRAY, $COMPLEX) met one it does not know: %%1 the command,
// %%2 the word, %%3 the words it takes. The line changes nothing.
constexpr int32_t kMsgCommandWordUnknown = 1280;
// The same command with no word at all: %%1 the command, %%2 its words.
constexpr int32_t kMsgCommandWordMissing = 1281;
// The same command with two words that set one choice two ways: %%1 the
// command, %%2 and %%3 the words. The line changes nothing.
constexpr int32_t kMsgCommandWordsContradict = 1284;
// A text opened or included begins with "{$DS" but with no mark ZOL knows:
// %%1 the head as written.
constexpr int32_t kMsgUnknownSeparatorMark = 1282;
// A substance file's first line names its substance in a way no property
// call can write: %%1 the file, %%2 the name as read, %%3 why.
constexpr int32_t kMsgSubstanceNameUncallable = 1283;
// A Lookup column's name and units, typed in the Format dialog, are longer
// than the column's stored header holds: %%1 the most the two may take
// together, plus one. Yes goes back to the dialog; No changes nothing.
constexpr int32_t kMsgColumnHeaderTooLong = 578;
// A Lookup column's name or units hold a character its stored header
// cannot keep: %%1 which and where. The dialog stays open.
constexpr int32_t kMsgColumnHeaderUnkept = 1285;
// A macro line, served or read from a job, holds a character that ZOL text
// cannot keep; it is not run.
constexpr int32_t kMsgLineUnkept = 1170;
// A file name in a line opens a quote it does not close, or joins text to its
// closing quote: %%1 the name as written.
constexpr int32_t kMsgFileNameQuotes = 1250;
// A file name that a job names beside itself lies in a folder whose name ZOL
// text cannot keep: %%1 the name as written.
constexpr int32_t kMsgFolderUnkept = 1251;
// A macro line holds an item its command does not know: %%1 the item, %%2
// the line, %%3 the list separator. The line is not run.
constexpr int32_t kMsgUnknownMacroItem = 1264;
// A macro line ends where its command needs a value: %%1 the word that
// wants it, %%2 the line. The line is not run.
constexpr int32_t kMsgMacroValueMissing = 1265;
// A macro line gives one setting twice (the same keyword again, or two
// keywords that set the same thing): %%1 the later keyword, %%2 the earlier,
// %%3 the line. The line is not run.
constexpr int32_t kMsgMacroSettingTwice = 1287;
// A dialog box opened while nobody can answer it (%%1 its title).
constexpr int32_t kMsgNobodyToAnswerDialog = 1177;
// The diagnostics window's texts: the column heading of variables, the list
// of variables that appear only once, the note without suspects, the hint
// to click a variable, the column heading of blocks and, in French, the
// closing line (the English one is composed in place).
constexpr int32_t kMsgVariableHeading = 539;
constexpr int32_t kMsgVariablesUsedOnce = 545;
constexpr int32_t kMsgNoDebugInformation = 548;
constexpr int32_t kMsgClickVariableToJump = 549;
constexpr int32_t kMsgBlockHeading = 552;
constexpr int32_t kMsgBlockingOrderFrench = 553;
// The constrained-variable view: its two headings, the value and limit
// column headings, its click hint, and the refusal to edit a module's
// variables from there.
constexpr int32_t kMsgConstrainedVariables = 550;
constexpr int32_t kMsgConstrainedEquations = 554;
constexpr int32_t kMsgValueHeading = 551;
constexpr int32_t kMsgLowerHeading = 541;
constexpr int32_t kMsgUpperHeading = 542;
constexpr int32_t kMsgClickVariableForInfo = 555;
constexpr int32_t kMsgModuleVariableInEquation = 467;
// The iteration limit was reached: the offer to continue from the last values.
constexpr int32_t kMsgNotConverged = 57;
// The same when nobody can be asked to update the guesses and go on.
constexpr int32_t kMsgNotConvergedUnasked = 1193;
// Min/Max ran out of calls and nobody can be asked to double the limit (%%1
// the limit): the message names the setting to raise and where a job gets it.
constexpr int32_t kMsgCallLimitUnasked = 1194;
// Min/Max independent variables (%%1 their names) that leave the other
// equations unable to determine every other unknown.
constexpr int32_t kMsgNotIndependent = 1195;
// Min/Max ended where it could not show an optimum, and nobody can be asked
// to let it go on.
constexpr int32_t kMsgUnsettledUnasked = 1196;
// A Min/Max independent variable (%%1) that has its value before the
// search starts, from the equations alone or from a table's run.
constexpr int32_t kMsgFoundByTheEquations = 1197;
// A statement label outside 1 to 30000.
constexpr int32_t kMsgBadLabel = 86;
// GOTO not followed by a label of 1 to 30000.
constexpr int32_t kMsgBadGoto = 87;
// An assignment with '=' instead of ':=' in a FUNCTION or PROCEDURE.
constexpr int32_t kMsgRoutineNeedsAssign = 88;
// An $INCLUDE of a document.
constexpr int32_t kMsgIncludeNotText = 238;
// A MODULE without inputs or outputs, or whose equations and unknowns differ
// in number (%%1 the module, %%2 its equations, %%3 its unknowns); the
// compile driver offers the diagnostics instead.
constexpr int32_t kMsgModuleCountsDiffer = 251;
// An integration variable set to a constant (%%1 the variable).
constexpr int32_t kMsgIntegrationVariableSet = 309;
// A variable set to a constant a second time (%%1 the variable).
constexpr int32_t kMsgValueAlreadySet = 310;
// No memory for a copy of a text or for a table; shown at once.
constexpr int32_t kMsgNoMemoryForOperation = 405;
// A table of more columns than its kind takes (%%1 the limit).
constexpr int32_t kMsgColumnLimit = 417;
// A table of more rows than a document can store (%%1 the limit).
constexpr int32_t kMsgRowLimit = 1134;
// A help file too large for the help window (%%1 its size, %%2 the limit).
constexpr int32_t kMsgFileTooLargeForWindow = 409;
// An $INCLUDE file was not found (%%1 the name): the offer to browse for it.
constexpr int32_t kMsgIncludeNotFound = 424;
// Warnings were collected during a solve: the offer to list them.
constexpr int32_t kMsgShowWarnings = 656;
// A warning whose text is in MessageText, shown at WarningEquation.
constexpr int32_t kMsgWarningText = 900;
// More variables than a problem can hold (%%1 the limit).
constexpr int32_t kMsgTooManyVariables = 70;
// Unmatched square brackets.
constexpr int32_t kMsgUnmatchedBrackets = 76;
// A ':' inside an equation.
constexpr int32_t kMsgColonReserved = 85;
// An unterminated string inside an argument list.
constexpr int32_t kMsgMissingQuote = 162;
// A DUPLICATE, SUM or PRODUCT limit that does not evaluate (%%1 the command).
constexpr int32_t kMsgBadLimit = 227;
// An IF statement outside a FUNCTION or PROCEDURE.
constexpr int32_t kMsgIfOutsideRoutine = 244;
// A string where a number must stand, or a string literal out of place.
constexpr int32_t kMsgIllegalStringOperation = 245;
// A string variable assigned something that is not a string.
constexpr int32_t kMsgIllegalStringAssignment = 246;
// A built-in function called with the wrong number of arguments (%%1 name, %%2 count).
constexpr int32_t kMsgArgumentCount = 312;
// An illegal character inside a number (%%1 the character, %%2 the number).
constexpr int32_t kMsgIllegalNumberChar = 376;
// A name followed by '(' that is no function (%%1 "Function " and the name).
constexpr int32_t kMsgNotDefined = 378;
// A subscript that holds a routine local without a value at compile time;
// never shown: the element is then chosen at run time.
constexpr int32_t kMsgLocalSubscript = 481;
// A substance file repeats a registered substance name; %%1 the name.
constexpr int32_t kMsgSubstanceDuplicated = 651;
// A FUNCTION, PROCEDURE or MODULE statement inside another routine or module.
constexpr int32_t kMsgBodiesNested = 31;
// A FUNCTION, PROCEDURE or MODULE statement that cannot be read.
constexpr int32_t kMsgHeaderSyntax = 32;
// A function, procedure or module that calls itself.
constexpr int32_t kMsgRecursion = 38;
// A PROCEDURE, MODULE or CALL statement without the colon between inputs and
// outputs.
constexpr int32_t kMsgColonMissing = 83;
// An IF statement without its THEN.
constexpr int32_t kMsgThenMissing = 91;
// An UNTIL without its REPEAT, or a routine's END reached with a REPEAT open.
constexpr int32_t kMsgUnbalancedRepeat = 80;

// ---- Property functions and external routines ----

// A property call without a substance or indicator, or left unclosed.
constexpr int32_t kMsgPropertySyntax = 27;
// A property indicator that is unknown, misplaced, one too many, or only for
// moist air.
constexpr int32_t kMsgPropertyIndicator = 28;
// A property token met with no substance object of that token on its equation.
constexpr int32_t kMsgNestedPropertyCall = 328;

// ---- The built-in functions of the evaluator ----

// MOD with a divisor of 0; a complex division (or complex TAN) by zero.
constexpr int32_t kMsgEvalDivisionByZero = 4;
// A negative number raised to a power that is not a whole number.
constexpr int32_t kMsgNegativeBasePower = 5;
// An operator without its operands; a function sub-code that names no function.
constexpr int32_t kMsgEvalSyntaxError = 9;
// ARCSIN or ARCCOS of a value beyond 1 in magnitude.
constexpr int32_t kMsgArcSinRange = 11;
// A Bessel function outside its range; %%1 names it.
constexpr int32_t kMsgFunctionArgumentRange = 226;
// A function without a complex form used in complex mode; %%1 names it.
constexpr int32_t kMsgNotForComplex = 261;
// REAL, IMAG, MAGNITUDE, ANGLE, CONJ, CIS or POLARTORECT outside complex mode.
constexpr int32_t kMsgComplexModeOnly = 262;
// An exponential of more than 10000 (EXP, SINH, COSH, TANH, large Bessel I).
constexpr int32_t kMsgNumberTooLarge = 323;
// ARCCOSH of a value below 1.
constexpr int32_t kMsgArcCoshRange = 329;
// ARCTANH of a value of magnitude 1 or more.
constexpr int32_t kMsgArcTanhRange = 330;
// CONVERTTEMP with a scale other than C, F, K or R.
constexpr int32_t kMsgTemperatureScale = 496;
// STRINGVAL of a text that is no number; %%1 is the text.
constexpr int32_t kMsgStringValConvert = 562;
// STRINGVAL of a value that names no string.
constexpr int32_t kMsgStringValSyntax = 563;
// RANDOM outside a FUNCTION or PROCEDURE.
constexpr int32_t kMsgRandomOutsideRoutine = 623;

// ---- The evaluator ----

// ARRAYELMT without a subscript.
constexpr int32_t kMsgArrayElementSyntax = 3;
// A routine's local read before a statement assigned it (%%1 its name).
constexpr int32_t kMsgLocalNotDefined = 37;
// A relation with fewer than its code and two operands on the stack.
constexpr int32_t kMsgBadRelation = 89;
// ERROR without a message: %%1 the value, %%2 the routine.
constexpr int32_t kMsgParameterOutOfRange = 236;
// An evaluation pushed beyond the operand or the imaginary stack.
constexpr int32_t kMsgStackLimit = 267;
// Calls of routines and modules, or included files, nested deeper than the
// thread's stack holds (%%1 its size in KB).
constexpr int32_t kMsgNestedTooDeep = 1260;
// A run-time array element that does not exist (%%1 its name).
constexpr int32_t kMsgElementNotDefined = 321;
// A conversion factor text that is no number (%%1 the text).
constexpr int32_t kMsgUnexpectedEvaluation = 326;
// A $COMMON variable that the main program does not use (%%1 its name).
constexpr int32_t kMsgCommonNotInMain = 333;
// AND or OR of a value other than 0 or 1.
constexpr int32_t kMsgAndOrNotLogical = 380;

// ---- Tables, special forms and directives ----

// A table word that names no Lookup table, Parametric table or lookup file (%%1).
constexpr int32_t kMsgLookupNotFound = 354;
// A column name that the table does not hold (%%1 the name).
constexpr int32_t kMsgColumnNotFound = 356;
// Pasted text %%1 that is not a number, in %%2.
constexpr int32_t kMsgPasteNotNumeric = 248;
// The questions before a whole table is deleted.
constexpr int32_t kMsgDeleteParametric = 392;
constexpr int32_t kMsgDeleteLookup = 393;
// An empty or duplicate table title (%%1 the kind of table).
constexpr int32_t kMsgIllegalTableName = 641;
// A seventh integration variable in one problem (%%1 the limit, "6").
constexpr int32_t kMsgTooManyIntegrationVariables = 316;
// Integration at run time and the Integral table.
constexpr int32_t kMsgTableIntegralOutsideRuns = 43;  // a table integral outside Solve Table
constexpr int32_t kMsgIntegralsNested = 331;          // no integral record with the compiled number
constexpr int32_t kMsgIntegralLimits = 332;           // one variable, two sets of limits
constexpr int32_t kMsgIntegralTableIncrement = 604;   // the output increment is no number
constexpr int32_t kMsgIntegralTableVariable = 605;    // the directive's variable is integrated by none
constexpr int32_t kMsgIntegralTableMissing = 606;     // a listed variable does not exist
constexpr int32_t kMsgIntegralTableSyntax = 607;      // an empty list, an expression, or too many
constexpr int32_t kMsgNoIntegralTable = 608;          // INTEGRALVALUE without the Integral table
constexpr int32_t kMsgNotInIntegralTable = 609;       // INTEGRALVALUE of a variable without a column
constexpr int32_t kMsgIntegralValueAhead = 610;       // INTEGRALVALUE beyond the current point
constexpr int32_t kMsgIntegralTolerance = 1230;       // automatic steps at their smallest left too large an error
constexpr int32_t kMsgIntegralStepZero = 1231;        // INTEGRAL with a fixed step of 0
constexpr int32_t kMsgCarriedIntegralTolerance = 1233;  // an integrand fed by the integration missed it at the most steps
// Special forms of built-in calls.
constexpr int32_t kMsgIntegralSyntax = 24;           // INTEGRAL without its variable argument
constexpr int32_t kMsgIntegralVariable = 25;         // INTEGRAL's variable is no legal name
constexpr int32_t kMsgTableIntegralColumn = 71;      // a table integral without the Parametric table
constexpr int32_t kMsgLookupColumnForm = 93;         // an empty LOOKUP column argument
constexpr int32_t kMsgInterpolateColumnForm = 94;    // an interpolation column that is no name
constexpr int32_t kMsgLookupForm = 164;              // LOOKUP with other than 2 or 3 arguments
constexpr int32_t kMsgLookupColForm = 165;           // LOOKUPCOL likewise
constexpr int32_t kMsgLookupRowForm = 166;           // LOOKUPROW likewise
constexpr int32_t kMsgIndexInUse = 224;              // a DUPLICATE or SUM index that an enclosing loop uses
constexpr int32_t kMsgNestedSum = 231;               // a SUM or PRODUCT inside another's term
constexpr int32_t kMsgSumForm = 233;                 // SUM or PRODUCT not of the form f(X[i], i=1,5)
constexpr int32_t kMsgSumLimitsReversed = 235;       // the upper limit below the lower
constexpr int32_t kMsgTableIntegralInModule = 254;   // a table integral inside a MODULE
constexpr int32_t kMsgIntegralInRoutine = 255;       // INTEGRAL inside a FUNCTION or PROCEDURE
constexpr int32_t kMsgNoParametricTable = 304;       // the Parametric table window is closed
constexpr int32_t kMsgNoLookupTable = 305;           // the Lookup table window is closed
constexpr int32_t kMsgNoArraysTable = 306;           // the Arrays table window is closed
constexpr int32_t kMsgIndependentColumn = 308;       // name=value names neither column
constexpr int32_t kMsgIntegralNotFound = 331;        // the typesetting found no integral of that number
constexpr int32_t kMsgIntegralArgumentCount = 311;   // INTEGRAL with other than 2, 4 or 5 arguments
constexpr int32_t kMsgFunctionFormat = 377;          // a malformed call (%%1 the function)
// Table functions at run time.
constexpr int32_t kMsgNoLookupAtRun = 66;            // no table to look a value up in
constexpr int32_t kMsgNonNumericCell = 67;           // a cell that cannot be read (%%1 row, %%2 column, %%3 table)
constexpr int32_t kMsgNoSuchRowOrColumn = 68;        // LOOKUPCOL/LOOKUPROW index outside the table
constexpr int32_t kMsgTableValueRow = 77;            // TABLEVALUE row outside the table
constexpr int32_t kMsgTableValueColumn = 78;         // TABLEVALUE column that names no column
constexpr int32_t kMsgTableValueBlank = 79;          // TABLEVALUE of an empty cell
constexpr int32_t kMsgLookupFileError = 153;         // a lookup file or table that cannot be read
constexpr int32_t kMsgLookupAssignForm = 167;        // an expression as a LOOKUP target argument
constexpr int32_t kMsgRowOutside = 168;              // %%1 the row, %%2 the table kind
constexpr int32_t kMsgColumnOutside = 169;           // %%1 the column, %%2 the table kind
constexpr int32_t kMsgCellKindMismatch = 247;        // a string cell read as a number or back
constexpr int32_t kMsgCubicNeedsFourRows = 325;
constexpr int32_t kMsgTableRowsArgument = 581;       // NLOOKUPROWS of no string
constexpr int32_t kMsgStringNotInColumn = 624;       // %%1 the string, %%2 the column
constexpr int32_t kMsgNoSuchParametricTable = 646;   // %%1 the table name
// A file opened as a table whose name a table has already, with nobody to
// ask whether to replace it; %%1 the kind, %%2 the name.
constexpr int32_t kMsgTableExistsUnasked = 1192;
// Directives.
constexpr int32_t kMsgComplexModeChanged = 264;
constexpr int32_t kMsgBadArrayRange = 265;           // a range bound that is no integer constant
constexpr int32_t kMsgTooManyDimensions = 266;
constexpr int32_t kMsgImportReadError = 368;         // %%1 the error or position, %%2 the source
constexpr int32_t kMsgExportVariableMissing = 564;   // %%1 the name
constexpr int32_t kMsgExportExtension = 565;
constexpr int32_t kMsgNotAFileName = 566;            // %%1 the item, %%2 the directive
constexpr int32_t kMsgSaveLookupTableMissing = 643;  // %%1 the table name
constexpr int32_t kMsgSaveLookupExtension = 645;
constexpr int32_t kMsgSaveLookupForm = 647;
constexpr int32_t kMsgSaveLookupTableVariable = 648; // %%1 what, %%2 the word
constexpr int32_t kMsgSaveLookupFileForm = 649;      // %%1 the directive
constexpr int32_t kMsgMainBodyOnly = 650;            // %%1 the directive
constexpr int32_t kMsgEndOfImportData = 654;         // %%1 the source

// ---- The solver ----

// The presolve met an equation without any variable.
constexpr int32_t kMsgNoVariable = 21;
// The presolve met an equation whose variables are all known already.
constexpr int32_t kMsgResetsKnownVariable = 22;
// The secant search of a one-unknown equation did not converge.
constexpr int32_t kMsgOneUnknownNotConverged = 23;
// A block ran past the time limit of the stop criteria.
constexpr int32_t kMsgTimeLimit = 50;
// A block stopped without converging, before any limit.
constexpr int32_t kMsgDiverged = 51;
// A block ran out of iterations or time at a point whose residuals passed
// while its Newton step was still large (%%1 how many equations compare
// terms smaller than the criterion, %%2 the block).
constexpr int32_t kMsgSmallResidualsLargeStep = 1180;
// The same when one equation compares such terms (%%2 the block).
constexpr int32_t kMsgSmallResidualsLargeStepInOne = 1181;
// The same without such equations: the step that stays large is noise of a
// nearly singular block or of its functions (%%1 the block).
constexpr int32_t kMsgUnsettledBlock = 1182;
// A measured variable's limits stop its move for a partial derivative (%%1 its name).
constexpr int32_t kMsgBandCrossesLimits = 579;
// A guess outside its limits (%%1 the variable, %%2 guess, %%3 lower, %%4 upper).
constexpr int32_t kMsgGuessOutsideLimits = 52;
// A warning: a block's last pivot after a restart was tiny (%%1 the block).
constexpr int32_t kMsgNearlySingular = 53;
// A row or column of a block without equation or variable (%%1 the block).
constexpr int32_t kMsgBlockInconsistent = 322;
// A variable named by a command that the equations do not have (%%1 the name).
constexpr int32_t kMsgNoSuchVariable = 652;

// ---- The main window ----

// The File > Save item's caption, followed by the document's name.
constexpr int32_t kMsgSaveItemCaption = 501;
// Appended to the main window's caption in complex mode.
constexpr int32_t kMsgComplexModeCaption = 505;

// ---- Plots ----

// Memory ran out while a plot was prepared; %%1 the error number.
constexpr int32_t kMsgPlotOutOfMemory = 413;
// A column that a curve plots is no longer in its table.
constexpr int32_t kMsgPlottedColumnMissing = 414;
// The chosen rows hold no values to plot.
constexpr int32_t kMsgNoData = 425;
// A chosen row has no value in a plotted column; %%1 the row.
constexpr int32_t kMsgMissingData = 429;
// Too few points for a contour plot.
constexpr int32_t kMsgNotEnoughData = 433;

// ---- Documents and macros ----

// A macro line that no command recognises or can carry out; %%1 the line.
constexpr int32_t kMsgUnrecognizedCommand = 359;
// A document could not be read; %%1 the error number, %%2 the file.
constexpr int32_t kMsgDocumentReadError = 368;
// A stored Parametric table comes from a document of another name.
constexpr int32_t kMsgTableFromOtherDocument = 395;
// A document's text is longer than the editor takes; %%1 the limit.
constexpr int32_t kMsgTextTooLarge = 399;
// A text file holds characters that cannot be kept; %%1 the file, %%2 the
// first such line. The file is refused.
constexpr int32_t kMsgUnkeptCharacters = 1102;
// A macro line names a file of 3 characters or fewer; %%1 the name.
constexpr int32_t kMsgFileNameTooShort = 1160;
// SAVEARR names a table; %%1 the name.
constexpr int32_t kMsgArraysTableHasNoName = 1190;
// PROPPLOT asks for a diagram that the substance is not drawn in; %%1 the
// diagram's word, %%2 the substance.
constexpr int32_t kMsgDiagramNotOffered = 1161;
// SAVESOL or COPY SOLUTION before any solution; %%1 "save" or "copy".
constexpr int32_t kMsgNoSolutionFor = 1162;
// PASTE with no text on the clipboard.
constexpr int32_t kMsgNothingToPaste = 1163;
// NEWPLOT or OVERLAYPLOT without an X or a Y column; %%1 the line.
constexpr int32_t kMsgCurveNeedsColumns = 1164;
// An export file was written without what its format cannot carry; %%1 the
// file, %%2 what it leaves out.
constexpr int32_t kMsgExportLeavesOut = 1165;
// The macro line that Open records, followed by the file name.
constexpr int32_t kMsgOpenMacroLine = 502;
// The save question for a changed untitled document.
constexpr int32_t kMsgSaveUntitled = 509;
// The save question for a document read from a text, library or export
// file; %%1 its name, %%2 the proposed document name.
constexpr int32_t kMsgSaveAsDocument = 510;
// The save question for a changed document; %%1 its name.
constexpr int32_t kMsgSaveChanged = 511;
// The caption of the save question's box.
constexpr int32_t kMsgFileChangedCaption = 512;
// A recent file chosen from the File menu is gone; %%1 its name.
constexpr int32_t kMsgRecentFileGone = 515;
// The macro window's caption; %%1 the macro file.
constexpr int32_t kMsgMacroWindowCaption = 538;
// The File menu's macro item while no macro is recorded, and while one is.
constexpr int32_t kMsgOpenMacroItem = 557;
constexpr int32_t kMsgCloseMacroItem = 558;
// Save As in the older format: some of the document may be lost.
constexpr int32_t kMsgOlderFormatLosses = 642;
// A document holds more variables than a problem takes; %%1 the count.
constexpr int32_t kMsgTooManyVariablesInFile = 397;
// A plot of a document older than 3.0.
constexpr int32_t kMsgOldPlotNotRead = 398;
// A document of a newer version; %%1 its header, %%2 this version.
constexpr int32_t kMsgNewerDocumentVersion = 561;
// A document's uncertainty entry names no variable.
constexpr int32_t kMsgUncertaintyReadError = 636;

// ---- The help ----

// A help file of the older help system (its first bytes "?_") was asked for.
constexpr int32_t kMsgOldHelpFormat = 1210;
// A topic was asked for that the help book does not hold.
constexpr int32_t kMsgHelpTopicMissing = 1211;
// A page of the help book is missing beside the program.
constexpr int32_t kMsgHelpBookMissing = 1212;
