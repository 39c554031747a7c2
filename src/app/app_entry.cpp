#include "main_app.h"

// Supplies the entry point and the application factory.
wxIMPLEMENT_APP(MainApp);
