// The room left on the stack of the calling thread. The recursions that a
// document drives go as deep as it says: a Function calling a Function, a
// Module solving a Module, an included file including the next. Every level
// asks here before it goes one deeper, so that a document too deep for the
// stack ZOL runs on is refused at its line instead of ending ZOL with the
// user's unsaved work.
#pragma once

#include <cstddef>

// What every level leaves free below itself: the next level's own frames
// (an evaluation holds its whole operand stacks) and whatever runs at the
// bottom of the deepest one: a property routine, a message box, the events
// the progress box lets the windows handle. Code built for the sanitizers
// takes about twice the stack.
#if defined(__SANITIZE_ADDRESS__)
constexpr size_t kNestingReserve = 512 * 1024;
#else
constexpr size_t kNestingReserve = 256 * 1024;
#endif

// Bytes between the caller's frame and the end of its thread's stack; the
// largest size_t when the bounds cannot be read or the caller runs on a
// stack of its own (a signal handler's).
size_t StackBytesLeft();

// The size of the calling thread's stack in bytes, 0 when unknown.
size_t StackSize();

// Whether one more level fits: the room left holds the reserve. Otherwise
// false with ErrCode kMsgNestedTooDeep (%%1 the stack's size in KB).
bool RoomToNest();
