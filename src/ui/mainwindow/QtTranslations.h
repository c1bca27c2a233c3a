#pragma once

// Qt's own texts (standard buttons, file dialogs) in the program's language.

namespace halvoric {

// Installs Qt's Chinese translation for language 2 and removes it for any
// other; calling it again with the same language does nothing. False when
// the Chinese translation is not installed on this system.
bool ApplyQtTranslations(int lang);

}  // namespace halvoric
