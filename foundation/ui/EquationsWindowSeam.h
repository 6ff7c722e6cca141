// The Equations window (slot 0, Tag 1) as far as the main window needs it: a
// plain editor of the equations text inside a child window. The full window,
// with comment colouring and the parenthesis check, replaces this one.
#pragma once

class TGForm;

// Makes the Equations window; the caller adds it to the frame.
TGForm* CreateEquationsWindow();
