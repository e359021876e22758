// The best-rating file.
#include "heart_file.h"

void LoadHearts() {}

void SaveHearts() {}
