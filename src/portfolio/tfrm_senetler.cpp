/*
 * Sets up the promissory-note window by giving the shared PaperWindow base the note paper type and
 * the module definition made for it.
 */
#include "tfrm_senetler.h"

namespace nor::portfolio {

shell::ModuleWindowDefinition Tfrm_senetler::windowDefinition()
{
    return definitionFor(PaperType::Note);
}

Tfrm_senetler::Tfrm_senetler(shell::Session& session, Messages& messages, QWidget* parent)
    : PaperWindow(session, messages, windowDefinition(), PaperType::Note, parent)
{
    setObjectName(QStringLiteral("frm_senetler"));
}

Tfrm_senetler::~Tfrm_senetler() = default;

}  // namespace nor::portfolio
