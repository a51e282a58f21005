#pragma once

class AppEnvironment;

// Start-up care of engines.ini and cat.ini: a file that looks damaged (cut
// off inside a section, far fewer engines than its backup, a failed checksum)
// is told to the user with its backup offered in its place; with `makeBackups`
// each file that reads as sound is copied to its .bak, and only such a file,
// so a damaged one never replaces the last good copy.
void checkCatalogueFiles(AppEnvironment &environment, bool makeBackups);
