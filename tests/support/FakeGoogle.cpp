#include "FakeGoogle.h"
