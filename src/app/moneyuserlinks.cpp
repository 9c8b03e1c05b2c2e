/*
 * Lets the cash, bank and note windows pick a person from the user picker and take back the full
 * name.
 */
#include "moneyuserlinks.h"

#include "moduleopener.h"
#include "moneywindow.h"
#include "requests/cashbankrequests.h"
#include "requests/portfoliorequests.h"
#include "userpicker.h"

namespace nor::shell {

void linkMoneyWindowsAndUsers(ModuleOpener& opener)
{
    // One callback serves these three window classes because it casts to MoneyWindow, which they
    // must derive from. A class added here without that base would open with no person picker.
    for (const QString& windowClass :
         {cashbank::CashWindowRequest::kWindowClass, cashbank::BankWindowRequest::kWindowClass,
          portfolio::NoteWindowRequest::kWindowClass})
        opener.extendWindow(windowClass, [](QDialog& window, const ModuleRequest& r) {
            auto* money = qobject_cast<cashbank::MoneyWindow*>(&window);
            if (!money) return;
            Session& session = r.session;
            Messages& messages = r.messages;
            money->pickPerson = [money, &session, &messages]() -> std::optional<QString> {
                const std::optional<personnel::UserPick> user = personnel::pickUser(session, messages, money);
                if (!user) return std::nullopt;
                return user->fullName();
            };
        });
}

}  // namespace nor::shell
