// The edge-shape handlers not written yet. Each is dispatched to with its final signature and
// proposes nothing for now; its rules go here in their listed order, written with the helpers of
// ReplyFrame.h like ShapeOMEE (EdgeShapes.cpp) and the second-level rules (EdgeRules.cpp).

#include "ReplyFrame.h"

// ---- S holds an opponent stone, X a mover's stone or nothing ----

void ReplyRules::ShapeMMOO(const ReplyFrame& /*f*/)
{
}

void ReplyRules::ShapeMOMO(const ReplyFrame& /*f*/)
{
}

void ReplyRules::ShapeMEMO(const ReplyFrame& /*f*/)
{
}

void ReplyRules::ShapeMOEO(const ReplyFrame& /*f*/)
{
}

void ReplyRules::ShapeMEEO(const ReplyFrame& /*f*/)
{
}

void ReplyRules::ShapeEEOO(const ReplyFrame& /*f*/)
{
}

void ReplyRules::ShapeEMOO(const ReplyFrame& /*f*/)
{
}

void ReplyRules::ShapeEEMO(const ReplyFrame& /*f*/)
{
}

void ReplyRules::ShapeEOMO(const ReplyFrame& /*f*/)
{
}

void ReplyRules::ShapeEMMO(const ReplyFrame& /*f*/)
{
}

void ReplyRules::ShapeEOEO(const ReplyFrame& /*f*/)
{
}

void ReplyRules::ShapeEMEO(const ReplyFrame& /*f*/)
{
}

void ReplyRules::ShapeEEEO(const ReplyFrame& /*f*/)
{
}

// ---- X holds an opponent stone, S a mover's stone or nothing ----

void ReplyRules::ShapeOOMM(const ReplyFrame& /*f*/)
{
}

void ReplyRules::ShapeOMEM(const ReplyFrame& /*f*/)
{
}

void ReplyRules::ShapeOMME(const ReplyFrame& /*f*/)
{
}

void ReplyRules::ShapeOOEM(const ReplyFrame& /*f*/)
{
}

void ReplyRules::ShapeOEMM(const ReplyFrame& /*f*/)
{
}

void ReplyRules::ShapeOEEM(const ReplyFrame& /*f*/)
{
}

void ReplyRules::ShapeOEME(const ReplyFrame& /*f*/)
{
}

void ReplyRules::ShapeOEEE(const ReplyFrame& /*f*/)
{
}
