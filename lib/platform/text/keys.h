// keys.h: the keyboard's side doors, for the graphics window and for tests.
#pragma once
#include <cstddef>

// A key typed in the graphics window: code 0..255, or 0 followed by a scan
// code pushed as two calls (key_push(0); key_push(59) for F1).
void key_push(int code);

// The window backend's pump: called with the longest time in milliseconds it
// may block (0 = just poll) while the keyboard waits for a key or tests for
// one, so that the window can show its frame and deliver its keys.
void key_set_pump(void (*pump)(int max_ms));

// True while getch (or a line read) is waiting for a key.  Ctrl-C typed in
// the window outside such a wait acts as the Ctrl-C signal.
int key_waiting();

// Scripted keys from memory instead of standard input (tests): the bytes
// follow the keyboard contract for input that is not a terminal, and the
// input has ended after the last of them.
void key_script(const char *bytes, size_t n);
// Back to standard input, nothing buffered.
void key_reset();
