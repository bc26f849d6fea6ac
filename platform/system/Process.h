#pragma once

#include <string>
#include <vector>

// Starts a program in the current directory and does not wait for it. No shell is involved: each argument arrives
// as it stands. A name without a folder is searched for along PATH. False when the program cannot be started.
bool StartProcess(const std::string& program, const std::vector<std::string>& arguments);

// The program that the registry names below the program's own key; empty when it names none.
std::string GetConfiguredTextEditor();

// Starts an editor with the file as its one argument, spelled so that it cannot be taken for an option.
// The editor "notepad.exe" stands for the configured text editor or, without one, the desktop's opener.
bool StartTextEditor(const std::string& editor, const std::string& file);

// A run without windows has no editor to show a file in: what would go to "notepad.exe" goes to `standIn` instead,
// with the file's full name, and no program is started. Null restores the editor.
using EditorStandIn = void (*)(const std::string& file);
void SetStandardEditorStandIn(EditorStandIn standIn);
