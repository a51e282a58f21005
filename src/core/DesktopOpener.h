#pragma once

// Makes the safe opener hand checked addresses to the desktop
// (QDesktopServices). Called once by the program at start-up, never by tests.
void installDesktopOpener();
