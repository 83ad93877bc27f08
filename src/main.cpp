#include "TessarinApp.h"

int main(int argc, char** argv)
{
    // Help and bad usage are answered before the toolkit opens a display,
    // so both work from a console without one.
    if (const auto status = commandLineExitStatus(argc, argv))
        return *status;
    return wxEntry(argc, argv);
}
