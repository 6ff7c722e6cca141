// The statement forms of FUNCTION and PROCEDURE bodies besides assignments:
// REPEAT ... UNTIL, labelled statements and IF statements with their branch
// links.
#pragma once

#include <cstdint>
#include <string>

struct EquationNode;
struct IfRelationRec;

// REPEAT labels are numbered from here up, above the labels a user may write,
// so that an UNTIL is known by the label it jumps back to.
constexpr int32_t kRepeatLabelBase = 32000;

struct IfStatementStateRec {
  // The branches of the IF statement compiled last, while the statement that
  // follows it is still to be linked; nullptr otherwise.
  IfRelationRec* CurrentIfRecord = nullptr;
  // The last IF statement had an ELSE part.
  bool IfHadElse = false;
  // The condition node of the last IF statement.
  EquationNode* LastIfCondition = nullptr;
};
inline IfStatementStateRec IfStatementState;

// Compiles a routine statement: REPEAT, UNTIL, a label prefix, an IF or
// IFNOT statement, or a plain statement (linked as the statement that
// follows an open IF). Always takes the text; errors through ErrCode.
bool CompileRoutineStatement(std::string& text, int32_t lineNo);

// Compiles Text as a plain routine statement or main-level equation at the
// statement's position and links it after an open IF.
int32_t CompileLinkedStatement(std::string& text);

// Links Record's open branches to the node just compiled, then forgets it.
void LinkIfBranches(IfRelationRec*& record);

// The condition text of an IF rewritten for the relation function:
// "(a<b) AND (c>=d)" becomes "(R(7,R(1,a,b), R(4,c, d)))=0" with R the
// relation byte; Negated gives each relation its negation. Errors 89, 380.
void RewriteCondition(std::string& condition, bool negated);

// Forgets the IF and REPEAT state (start of a compile, END of a routine).
void ResetIfState();
