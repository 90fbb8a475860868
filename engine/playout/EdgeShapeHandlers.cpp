// The edge-shape handlers not written yet. Each is dispatched to with its final signature and
// proposes nothing for now; its rules go here in their listed order, written with the helpers of
// ReplyFrame.h like ShapeOMEE (EdgeShapes.cpp) and the second-level rules (EdgeRules.cpp).

#include "ReplyFrame.h"

// ---- X and S both hold opponent stones ----

void ReplyRules::ShapeOMOO(const ReplyFrame& /*f*/)
{
}

void ReplyRules::ShapeOEOO(const ReplyFrame& /*f*/)
{
}

void ReplyRules::ShapeOOMO(const ReplyFrame& /*f*/)
{
}

void ReplyRules::ShapeOMMO(const ReplyFrame& /*f*/)
{
}

void ReplyRules::ShapeOEMO(const ReplyFrame& /*f*/)
{
}

void ReplyRules::ShapeOOEO(const ReplyFrame& /*f*/)
{
}

void ReplyRules::ShapeOMEO(const ReplyFrame& /*f*/)
{
}

void ReplyRules::ShapeOEEO(const ReplyFrame& /*f*/)
{
}
