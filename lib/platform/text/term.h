// term.h: the terminal's life cycle (term.cpp), private to the text console.
#pragma once

// When standard input is a terminal: save its settings once, switch it to
// one key at a time without echo, and arrange that every way out restores it.
void term_start();
// Once per run, terminal or not: the fatal signals write out the output held
// back (and restore the terminal) before they end the program.
void term_catch_signals();
// Restore the saved settings; safe to call more than once and from a signal
// handler.
void term_stop();
// True when standard input is a terminal that term_start has taken over.
bool term_input();
// Around a key wait: Ctrl-C is then the key 3, not the signal.
void term_keywait(bool on);
