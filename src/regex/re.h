// Search front for awk regular expressions.
#ifndef ZELK_REGEX_RE_H_
#define ZELK_REGEX_RE_H_

namespace zelk {

// Case folding under IGNORECASE: ASCII and Latin-1 capitals to their small letters.
extern const unsigned char case_fold_table[256];

}  // namespace zelk

#endif  // ZELK_REGEX_RE_H_
