#include "results/value_list_reduction.h"

#include "results/no_data_marks.h"
#include "results/reduction_files.h"
#include "results/working_file_names.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace qvn {

namespace {

// The field of a token ends at the first separator of its kind, so a unit
// ("%", "dB", "dBm") never reaches the field. The dropout separators cut a
// "NODATA" to "N", which is what the dropout charts have always shown.
constexpr std::string_view PercentSeparators = "\",%\n";
constexpr std::string_view DecibelSeparators = "\",dB\n";
constexpr std::string_view DropoutSeparators = "\",DO\n";
constexpr std::string_view PercentSuffix = "%";
constexpr std::string_view NoSuffix = "";

struct ValueListMember {
    const char* capture;
    const char* values;
    const char* curve;
    ReplyLimits limits; // textChars: the largest capture read; tokenCount: the tokens used
    size_t fieldChars;
    std::string_view separators;
    std::string_view suffix;
    bool repeatsLatestField; // a token without a field repeats the latest field instead of leaving it empty
};

// Third harmonic, maximum output and spectral noise read at most 499
// characters, tokens of 12 and fields of 6; flutter and wow and dropouts 539,
// 19 and 7.
constexpr ReplyLimits ShortReply{.textChars = 499, .tokenCount = 0, .tokenChars = 12};
constexpr ReplyLimits LongReply{.textChars = 539, .tokenCount = 0, .tokenChars = 19};
constexpr size_t ShortField = 6;
constexpr size_t LongField = 7;

constexpr ReplyLimits withTokenCount(ReplyLimits limits, size_t tokenCount) {
    limits.tokenCount = tokenCount;
    return limits;
}

// clang-format off
constexpr ValueListMember ThirdHarmonic{files::ThirdHarmonicCapture, files::ThirdHarmonicValues, files::ThirdHarmonicCurve,
    withTokenCount(ShortReply, 31), ShortField, PercentSeparators, PercentSuffix, false};
constexpr ValueListMember MaximumOutput{files::MaximumOutputCapture, files::MaximumOutputValues, files::MaximumOutputCurve,
    withTokenCount(ShortReply, 21), ShortField, DecibelSeparators, NoSuffix, false};
constexpr ValueListMember SpectralNoise{files::SpectralNoiseCapture, files::SpectralNoiseValues, files::SpectralNoiseCurve,
    withTokenCount(ShortReply, 31), ShortField, DecibelSeparators, NoSuffix, false};
constexpr ValueListMember FlutterWow{files::FlutterWowCapture, files::FlutterWowValues, files::FlutterWowCurve,
    withTokenCount(LongReply, 27), LongField, PercentSeparators, PercentSuffix, true};
constexpr ValueListMember Dropout{files::DropoutCapture, files::DropoutValues, files::DropoutCurve,
    withTokenCount(LongReply, 37), LongField, DropoutSeparators, NoSuffix, true};
constexpr ValueListMember SingleThirdHarmonic{files::SingleThirdHarmonicCapture, files::SingleThirdHarmonicValues,
    files::SingleThirdHarmonicCurve, withTokenCount(ShortReply, 31), ShortField, PercentSeparators, PercentSuffix, false};
constexpr ValueListMember SingleSpectralNoise{files::SingleSpectralNoiseCapture, files::SingleSpectralNoiseValues,
    files::SingleSpectralNoiseCurve, withTokenCount(ShortReply, 31), ShortField, DecibelSeparators, NoSuffix, false};
constexpr ValueListMember SingleDropout{files::SingleDropoutCapture, files::SingleDropoutValues,
    files::SingleDropoutCurve, withTokenCount(LongReply, 27), LongField, DropoutSeparators, NoSuffix, false};
// clang-format on

const ValueListMember& memberFor(TestKind kind, bool single) {
    switch (kind) {
    case TestKind::ThirdHarmonic: return single ? SingleThirdHarmonic : ThirdHarmonic;
    case TestKind::SpectralNoise: return single ? SingleSpectralNoise : SpectralNoise;
    case TestKind::Dropout: return single ? SingleDropout : Dropout;
    case TestKind::MaximumOutput:
        if (!single) return MaximumOutput;
        break;
    case TestKind::FlutterWow:
        if (!single) return FlutterWow;
        break;
    case TestKind::FrequencyResponse: break;
    }
    throw std::invalid_argument("no value-list reduction for this test kind");
}

struct Field {
    std::string text;
    bool withoutData = false;
};

// The first piece of the token between its separators, as far as the kept
// characters of the token reach, cut to the field's characters. Whether the
// point has data is told by the whole piece, so a cut never hides a mark.
Field fieldOf(std::string_view token, const ValueListMember& member) {
    const size_t start = token.find_first_not_of(member.separators);
    if (start == std::string_view::npos || start >= member.limits.tokenChars) return {};
    const std::string_view piece = token.substr(start, token.find_first_of(member.separators, start) - start);
    const size_t kept = std::min(member.fieldChars, member.limits.tokenChars - start);
    return {std::string(piece.substr(0, kept)), marksMissingData(piece)};
}

} // namespace

ValueListTexts reduceValueListText(TestKind kind, bool single, std::string_view capture) {
    const ValueListMember& member = memberFor(kind, single);
    const std::vector<std::string> tokens = limitedTokens(capture, member.limits);
    ValueListTexts out;
    Field latestField;
    for (size_t j = 0; j < member.limits.tokenCount; ++j) {
        Field field = j < tokens.size() ? fieldOf(tokens[j], member) : Field{};
        if (field.text.empty() && member.repeatsLatestField) field = latestField;
        out.values += field.text;
        out.values += member.suffix;
        out.values += '\n';
        if (field.text.empty()) continue;
        out.curve += field.withoutData ? std::string(ZeroValueText) : field.text;
        out.curve += '\n';
        latestField = std::move(field);
    }
    return out;
}

void reduceValueList(TestKind kind, bool single) {
    const ValueListMember& member = memberFor(kind, single);
    const ValueListTexts texts = reduceValueListText(kind, single, readReductionFile(member.capture));
    writeReductionFiles({{member.values, texts.values}, {member.curve, texts.curve}});
}

} // namespace qvn
