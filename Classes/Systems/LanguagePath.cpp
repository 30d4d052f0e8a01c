/*
 * Holds the shared language folder prefix, which starts as English.
 */
#include "Systems/LanguagePath.h"

std::string languagePath = "en/";
