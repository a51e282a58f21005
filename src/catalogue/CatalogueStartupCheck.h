#pragma once

class AppEnvironment;
class EngineCatalogue;

// Start-up load of the catalogue with the care of engines.ini and cat.ini:
// the engines are read once, and the check looks at what the load read. A
// file that looks damaged (cut off inside a section, far fewer engines than
// its backup, a failed checksum) is told to the user with its backup offered
// in its place (the engines are then loaded from the backup); with
// `makeBackups` each file that reads as sound is copied to its .bak, and only
// such a file, so a damaged one never replaces the last good copy.
void loadCatalogueAtStartup(EngineCatalogue &catalogue, AppEnvironment &environment, bool makeBackups);
