/*
 * Variant of the movement picker whose first list leaves out the account code the base class
 * passes on.
 */
#include "tfrm_stokhareketi2_arama.h"

namespace nor::stock {

Tfrm_stokhareketi2_arama::Tfrm_stokhareketi2_arama(shell::Session& session, Messages& messages, QWidget* parent)
    : Tfrm_stokhareketi_arama(session, messages, parent)
{}

void Tfrm_stokhareketi2_arama::openFirstList()
{
    m_query.openFirstList();
}

}  // namespace nor::stock
