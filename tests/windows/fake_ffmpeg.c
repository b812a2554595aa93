/* A stand-in for ffmpeg.exe in the Wine tests: reads its standard input to
   the end in binary and writes how many bytes came into the file its last
   argument names, and says so on its error stream, which must reach the
   user. A pipe that turned bytes into text would change the count. Like ffmpeg, it takes its arguments from the wide command line and
   opens its output by a wide name, so a name outside the ANSI code page is
   written as given. Built with -municode. */
#include <fcntl.h>
#include <io.h>
#include <stdio.h>
#include <wchar.h>

int wmain(int argc, wchar_t** argv)
{
    unsigned long long count = 0;
    static char buffer[1 << 16];
    size_t got;
    _setmode(_fileno(stdin), _O_BINARY);
    while ((got = fread(buffer, 1, sizeof buffer, stdin)) > 0)
        count += got;
    FILE* out = _wfopen(argv[argc - 1], L"w");
    if (out == NULL)
        return 1;
    fprintf(out, "%llu bytes\n", count);
    fprintf(stderr, "stand-in ffmpeg: %llu bytes read\n", count);
    return fclose(out) == 0 ? 0 : 1;
}
