/* Debian's stb_vorbis (libstb-dev), compiled once for sf::Music's decoder:
   whole files from memory only. */
#define STB_VORBIS_NO_PUSHDATA_API
#define STB_VORBIS_NO_STDIO
#include <stb_vorbis.h>
