#include "sync/DatabaseMerge.h"
