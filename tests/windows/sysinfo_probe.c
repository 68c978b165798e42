/* Stands in for the system information tool in the Windows tests: writes
   "ran" into ran.txt beside itself, so that the test sees it was started. */
#include <stdio.h>
#include <string.h>
#include <windows.h>

int WINAPI WinMain(HINSTANCE instance, HINSTANCE previous, LPSTR line, int show)
{
    (void)instance, (void)previous, (void)line, (void)show;
    char path[MAX_PATH];
    DWORD n = GetModuleFileNameA(NULL, path, MAX_PATH);
    if (n == 0 || n >= MAX_PATH)
        return 1;
    char* slash = strrchr(path, '\\');
    if (!slash || (size_t)(slash - path) + 9 >= MAX_PATH)
        return 1;
    strcpy(slash + 1, "ran.txt");
    FILE* f = fopen(path, "w");
    if (!f)
        return 1;
    fputs("ran\n", f);
    fclose(f);
    return 0;
}
