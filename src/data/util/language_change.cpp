/*
 * Holds the one shared language-change event its raisers and listeners meet at.
 */
#include "data/util/language_change.h"

engine::StaticEvent<SystemLanguage> LanguageChange::onLanguageChanged;
