#pragma once

#include <QString>

// The process's arguments after the program's name, joined by blanks: the
// command line the suite's menu passed. Every user of the machine reads a
// process's own argument area (/proc/<pid>/cmdline, ps), and Qt's
// arguments() decodes that area again on every call; so the line is kept
// here as it came, and what others must not read is overwritten there.

// Kept by the application object once Qt has taken its own options out of argv.
void GuardaLineaDelProceso(int argc, char** argv);
// The line as it came, whatever was overwritten since; empty when none was kept.
QString LineaDelProceso();
// Overwrites with "x", in the argument area, the characters of the kept line
// from `desde` up to (not including) `hasta`. The blanks that join the
// arguments stand for the bytes that end them, which stay. An argument whose
// bytes do not read back as its text is overwritten whole.
void TapaEnLineaDelProceso(qsizetype desde, qsizetype hasta);
