#pragma once
// Placeholder: the fake Google service is being written.
