/*
 * Ties the shared paper window to cheques. The static definition is built without a `dil`, while
 * the constructor passes the session's own.
 */
#include "tfrm_cekler.h"

namespace nor::portfolio {

shell::ModuleWindowDefinition Tfrm_cekler::windowDefinition()
{
    return definitionFor(PaperType::Cheque);
}

Tfrm_cekler::Tfrm_cekler(shell::Session& session, Messages& messages, QWidget* parent)
    : PaperWindow(session, messages, definitionFor(PaperType::Cheque, session.ctx.dil), PaperType::Cheque, parent)
{
    setObjectName(QStringLiteral("frm_cekler"));
}

Tfrm_cekler::~Tfrm_cekler() = default;

}  // namespace nor::portfolio
