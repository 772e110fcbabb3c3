#pragma once

class MainWindow;

// The start-up of HalyardDeck: the user settings, the database, the configuration entry, the
// main window and the splash over it. Null after telling the user why it cannot start; no
// window is left open then.
MainWindow* StartHalyardDeck();
