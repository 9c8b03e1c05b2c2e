#pragma once

namespace nor::shell {

class ModuleOpener;

/// @brief The door from the cash, bank and note windows to the users of the
/// personnel side, which the money windows cannot reach alone: their
/// "İlgili Kişi Arama" and the note's collector button open the user picker.
void linkMoneyWindowsAndUsers(ModuleOpener& opener);

}  // namespace nor::shell
