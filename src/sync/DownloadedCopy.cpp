#include "sync/DownloadedCopy.h"
