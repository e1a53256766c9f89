#pragma once

#include <QString>

class Tdm;

// The branch of government an RGF annex is printed for (the radio group "Filtro Entidade"):
// the executive (every entity whose type is neither 2 nor 8), the legislative chamber (type 2)
// or the municipality's own pension scheme (type 8).
enum class RgfRamo { Executivo, Legislativo, Rpps };

namespace RgfRamos {

// The radio group's position: 0 the executive, 1 the legislative, any other the pension scheme.
RgfRamo fromPosition(int position);
// The condition that follows an entity column, such as " not in (select ...) ".
QString condicaoEntidade(RgfRamo ramo);
// The branch's cash accounts of its bank accounts' detail rows (alias Z) and the chart's
// financial mark (alias P).
QString contasCaixa(RgfRamo ramo);
// The name in the header: the client's CLNT1 for the executive, else the nome of the first
// entity of type 2 or 8; empty when there is none.
QString nomeEntidade(Tdm &dm, RgfRamo ramo);

} // namespace RgfRamos
