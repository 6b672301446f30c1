// dulo: prepare, check, print and lodge an individual income tax return.
#include <cstdio>

int main()
{
    std::fputs("dulo: the main window is not built yet; only the return data store and its tests exist so far.\n", stdout);
    return 0;
}
