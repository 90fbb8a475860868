// The compiled-in pattern data. The light gammas are the learner's own source text, included
// as it writes it; the dictionary and the heavy gammas are large, so PatternData.S embeds them
// as binary blobs (see engine/CMakeLists.txt and tools/pattern_data).

#include "playout/PatternTables.h"

#define TUQ_HIDDEN __attribute__((visibility("hidden")))

extern "C" {
// Defined in PatternData.S.
extern const HarvestedPattern tuq_dictionary[] TUQ_HIDDEN;
extern const uint64_t tuq_dictionary_bytes TUQ_HIDDEN;
extern const float tuq_heavy_gammas[TuqHeavyParam::PARAM_SIZE] TUQ_HIDDEN;
}

#define PARAM_SIZE TuqLightParam::PARAM_SIZE
#include "playout/data/Light_LearnMM.txt"
#undef PARAM_SIZE

const float (&TuqHeavyParam::s_data)[TuqHeavyParam::PARAM_SIZE] = tuq_heavy_gammas;

const HarvestedPattern* CompiledDictionary()
{
    return tuq_dictionary;
}

size_t CompiledDictionaryRecords()
{
    return static_cast<size_t>(tuq_dictionary_bytes / sizeof(HarvestedPattern));
}
