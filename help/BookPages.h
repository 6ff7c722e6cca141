// The parts of the help book that are data: the built-in functions, the
// property functions, the substances, the macro commands and the messages
// that carry a help topic, each written from the table the program itself
// uses and joined to its hand-written note.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "help/BookNotes.h"
#include "help/SubstanceFacts.h"

// Text (Windows-1252) as HTML text: UTF-8 with &, < and > escaped.
std::string HtmlText(std::string_view text);

// A worked example as the book shows it: the equations in a block that the
// book's test solves, and the values they solve to.
std::string ExampleHtml(const std::vector<std::string>& equations, const std::string& solution);

// The entries of the functions page, in the table's order, after an index of
// links to them.
std::string FunctionsHtml(const std::vector<BookNoteRec>& notes);
// The entries of the property functions.
std::string PropertyFunctionsHtml(const std::vector<BookNoteRec>& notes);
// The substances by kind, each a link to its page.
std::string SubstanceListHtml();
// The entries of the macro commands.
std::string MacroCommandsHtml(const std::vector<BookNoteRec>& notes);
// The messages whose notes say when they come and where the help is.
std::string MessagesHtml(const std::vector<BookNoteRec>& notes);

// A substance's whole page. Note is its hand-written note (nullptr for a
// substance file); BookFolder leads from the page to the book's help/
// folder ("../" from help/substances/, a file URL for a page that is shown
// without being written).
std::string SubstancePageHtml(const SubstanceFactsRec& facts, const BookNoteRec* note, const std::string& bookFolder);
