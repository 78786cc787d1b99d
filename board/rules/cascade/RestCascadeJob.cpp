/*
 * Keeps a step's trigger flag; a step built without a loop just stores it.
 */
#include "board/rules/cascade/RestCascadeJob.h"

#include "board/rules/cascade/RestCascades.h"

void RestCascadeJob::SetDidTrigger(bool didTrigger) {
    _didTrigger_ = didTrigger;
    if (didTrigger && _restCascades)
        _restCascades->shouldLoopForJobTrigger = true;
}
