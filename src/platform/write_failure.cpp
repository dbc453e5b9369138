/*
 * Turns an errno value into a short lower-case phrase that fits inside a longer message. Codes
 * with the same meaning for the user share one phrase, and the rest fall back to the system's own
 * text.
 */
#include "platform/write_failure.h"

#include <cerrno>
#include <cstring>

std::string write_failure_cause(int error) {
  switch (error) {
    case ENOENT:
    case ENOTDIR: return "no such directory";
    case EROFS: return "read-only file system";
    case ENOSPC: return "no space left on the device";
    case EDQUOT: return "disk quota exceeded";
    case EACCES:
    case EPERM: return "permission denied";
    case EFBIG: return "file too large";
    case ENXIO: return "no reader (a FIFO no one reads, or a device that is not there)";
    case EPIPE: return "the reader went away";
    case EISDIR: return "is a directory";
    case ELOOP: return "too many symbolic links, or a link that changed meanwhile";
    case ETIMEDOUT: return "it took no data for several seconds";
    case ECANCELED: return "cancelled";
    case ENAMETOOLONG: return "name too long";
    default: break;
  }
  // Under the C locale strerror speaks English, as the other messages do.
  std::string text = std::strerror(error);
  // Matches the phrases above: "Input/output error" becomes "input/output error". Only ASCII
  // capitals change, and an empty text is left alone.
  if (!text.empty() && text[0] >= 'A' && text[0] <= 'Z') text[0] = static_cast<char>(text[0] - 'A' + 'a');
  return text;
}
