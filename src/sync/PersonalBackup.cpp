#include "sync/PersonalBackup.h"
