#include "sync/DriveClient.h"
